#pragma once

#include <QStackedWidget>
#include <functional>

class QIcon;
class QLabel;
class QPushButton;

namespace carvela {

class SignInAgainButton;

// The three faces of a page that reads from the back office: a progress
// indicator while the read runs, the read-error text (with a retry button when
// the page offers one, and a way to sign in again when the page is shown
// under the root) after a failure, and the page's content after success.
class ReadStateStack : public QStackedWidget {
    Q_OBJECT
public:
    // Takes the content; retry, when given, is run by a text button under the error.
    ReadStateStack(QWidget* content, std::function<void()> retry, QWidget* parent = nullptr);

    void showProgress();
    void showFailure();
    void showContent();
    void setTexts(const QString& readError, const QString& retry = QString());
    // What caused the failure, under the read error, when the cause has a
    // text of its own (a proxy that failed); empty hides it.
    void setCause(const QString& cause);
    void setSignInAgainText(const QString& text);
    // An icon above the read error, and the retry button outlined with an icon.
    void decorateFailure(const QIcon& icon, const QIcon& retryIcon);
    // Names the spinner, the read error and the retry button after the page
    // ("<prefix>progress", "<prefix>error", "<prefix>retry"), for a stack
    // that is one part of a page rather than its whole body.
    void nameParts(const QString& prefix);

    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Signing in again is offered where there is a root to take it.
    void offerSignInAgain();

    QWidget* m_progress;
    QWidget* m_failure;
    QLabel* m_failureText;
    QLabel* m_causeText;
    QPushButton* m_retry = nullptr;
    SignInAgainButton* m_signInAgain;
    QWidget* m_content;
};

}  // namespace carvela
