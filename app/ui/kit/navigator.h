#pragma once

#include <QWidget>

class QStackedLayout;

namespace carvela {

// A screen with its own way back for the Escape key (a Shell goes back in its
// section); the navigator asks it before anything else.
class BackKeyTarget {
public:
    virtual ~BackKeyTarget() = default;
    // True when the screen went back.
    virtual bool goBack() = 0;
};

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
    // Escape: the page on top goes back, through its own steps first, then its
    // back arrow. False when it has no way back.
    bool goBack();

    // The navigator that shows this widget, if any.
    static Navigator* of(const QWidget* widget);

signals:
    void pagesChanged();

private:
    QStackedLayout* m_stack;
    QWidget* m_root = nullptr;
};

}  // namespace carvela
