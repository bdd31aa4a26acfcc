#pragma once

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

}  // namespace carvela
