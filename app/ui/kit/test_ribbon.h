#pragma once

#include <QWidget>

namespace carvela {

// The diagonal "TEST · x" band in the top right corner of the window, above
// every page; it lets mouse events through.
class TestRibbon : public QWidget {
    Q_OBJECT
public:
    explicit TestRibbon(QWidget* parent);
    static QString text() { return QStringLiteral("TEST · x"); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
};

}  // namespace carvela
