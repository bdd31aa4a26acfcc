#pragma once

#include "ui/kit/unsent_input.h"

#include <QPointer>
#include <QWidget>
#include <functional>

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
    ~Navigator() override;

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

    // Runs `proceed` once `scope` may be left: at once when nothing in it is
    // unsent, otherwise only after the user chose to discard it. The question
    // is asked through the navigator that shows `scope`, one at a time; what
    // `proceed` does after a discard is not asked about again.
    static void leave(QWidget* scope, std::function<void()> proceed);
    // How that question is asked (tests answer it) and in which language.
    void setLeaveQuestion(LeaveQuestion question) { m_question = std::move(question); }
    void setLanguage(const QString& language) { m_language = language; }
    const QString& language() const { return m_language; }

signals:
    void pagesChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<void> askThenLeave(QPointer<Navigator> self, QPointer<QWidget> scope,
                                          Unsent what, std::function<void()> proceed);

    QStackedLayout* m_stack;
    QWidget* m_root = nullptr;
    LeaveQuestion m_question = askToLeave;
    QString m_language = QStringLiteral("PT");
    bool m_asking = false;
    // The Escape being delivered closed an open popup.
    bool m_popupEscape = false;
};

}  // namespace carvela
