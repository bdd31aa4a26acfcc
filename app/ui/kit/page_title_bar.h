#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace carvela {

// The title bar of a transport screen: a back arrow, the title and, when
// asked for, a refresh button at the right.
class PageTitleBar : public QWidget {
    Q_OBJECT
public:
    PageTitleBar(std::function<void()> back, std::function<void()> refresh,
                 QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setTooltips(const QString& back, const QString& refresh);
    QToolButton* refreshButton() const { return m_refresh; }

private:
    QToolButton* m_back;
    QLabel* m_title;
    QToolButton* m_refresh = nullptr;
};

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
