#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace carvela {

// The one title bar of the app's pages: an optional back arrow, the title,
// the page's own actions and, when asked for, a refresh button at the right.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(std::function<void()> back, QWidget* parent = nullptr)
        : TitleBar(std::move(back), nullptr, parent) {}
    TitleBar(std::function<void()> back, std::function<void()> refresh, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Tool tips and accessible names in the page's language (the refresh one
    // only with a refresh button).
    void setTooltips(const QString& back, const QString& refresh);
    // Adds a control before the refresh button.
    void addAction(QWidget* action);
    QToolButton* backButton() const { return m_back; }
    // Presses the back arrow of the first title bar in `page` that shows one
    // (Escape does what the arrow does); false when none does.
    static bool pressBack(QWidget* page);
    QToolButton* refreshButton() const { return m_refresh; }

private:
    void orderTabStops();

    QToolButton* m_back = nullptr;
    QLabel* m_title;
    QToolButton* m_refresh = nullptr;
};

}  // namespace carvela
