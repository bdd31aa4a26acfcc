#pragma once

#include <QWidget>

class QStackedLayout;

namespace carvela {

// The page stack of the window: one root screen and the pages pushed over it.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    // Replaces the root screen (and drops every pushed page).
    void setRoot(QWidget* root);
    QWidget* root() const { return m_root; }
    void push(QWidget* page);
    // Removes the top page; false when only the root is left.
    bool pop();
    void popAll();
    int depth() const;
    QWidget* top() const;

    // The navigator that shows this widget, if any.
    static Navigator* of(const QWidget* widget);

signals:
    void pagesChanged();

private:
    QStackedLayout* m_stack;
    QWidget* m_root = nullptr;
};

}  // namespace carvela
