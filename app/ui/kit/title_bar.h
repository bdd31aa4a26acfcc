#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace carvela {

// The title bar of a pushed page or the Login screen: an optional back
// arrow, the title, and an optional action at the right.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(std::function<void()> back, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void addAction(QWidget* action);
    QToolButton* backButton() const { return m_back; }

private:
    QToolButton* m_back = nullptr;
    QLabel* m_title;
};

}  // namespace carvela
