#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace carvela {

// A message shown for a few seconds at the bottom of a screen.
class TransientMessage : public QWidget {
    Q_OBJECT
public:
    explicit TransientMessage(QWidget* screen);
    void show(const QString& text, int milliseconds = 4000);
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QLabel* m_label;
    QTimer* m_timer;
};

}  // namespace carvela
