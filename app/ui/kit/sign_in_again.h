#pragma once

#include <QPushButton>

class QWidget;

namespace carvela {

// The screen that can take the user back to the Login and, once signed in,
// to where they were (the root). When the back office no longer knows the
// session, reading again cannot help: a failure view offers this way out.
class SignInAgainTarget {
public:
    virtual ~SignInAgainTarget() = default;
    virtual void signInAgain() = 0;
};

// The nearest target among the widget's ancestors (the widget included), or
// null when it is shown outside one (a page on its own, as in tests).
SignInAgainTarget* signInAgainTarget(const QWidget* from);

// The "sign in again" button of a failure view: shown only under a target,
// checked again each time the view around it is shown (a page may fail before
// it is placed under the root). Its caption is the page's to set.
class SignInAgainButton : public QPushButton {
    Q_OBJECT
public:
    explicit SignInAgainButton(QWidget* parent = nullptr);
    // Shows or hides the button for where it is now.
    void offer();
    // Whether the view wants it at all (a page whose failure comes and goes).
    void setWanted(bool wanted);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* parent);
    QWidget* m_watched = nullptr;
    bool m_wanted = true;
};

}  // namespace carvela
