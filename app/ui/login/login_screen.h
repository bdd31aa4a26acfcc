#pragma once

#include "core/backoffice/session.h"
#include "core/platform/failure.h"
#include "ui/kit/screens.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QAction;
class QPushButton;
class QToolButton;

namespace carvela {

class Spinner;
class TitleBar;

// The two ways of signing in; the real services by default.
struct LoginActions {
    std::function<QCoro::Task<Session>(QString email, QString password)> login;
    std::function<QCoro::Task<Session>(QString language)> openTest;

    static LoginActions services();
};

enum class LoginError { None, Missing, Failed, Biometric };

struct LoginState {
    QString user;      // trimmed before use
    QString password;  // used as typed
    bool busy = false;
    bool passwordHidden = true;
    bool biometricAvailable = false;
    bool waitingForFinger = false;  // the reason text shows while it is asked
    QString version;
    LoginError error = LoginError::None;
    // A sign-in the proxy failed says so rather than blame the credentials.
    std::optional<ProxyFailure::Problem> proxyProblem;
};

// Sign-in with user name and password, with the stored password unlocked by
// biometric authentication, or into the test session.
class LoginScreen : public LoginScreenBase {
    Q_OBJECT
public:
    static constexpr char testKeyword[] = "zorv";

    explicit LoginScreen(LoginArgs args, LoginActions actions = LoginActions::services(),
                         QWidget* parent = nullptr);

    void setLanguage(const QString& tag) override;

    const LoginState& state() const { return m_state; }
    // The text shown for the current error, empty when there is none.
    QString errorText() const;

    QCoro::Task<void> go();
    QCoro::Task<void> biometricLogin();
    void showPasswordKeyboard();
    void togglePasswordVisibility();
    void openSettings();

    // Resolves when loadLogin has finished (tests).
    bool loaded() const { return m_loaded; }

signals:
    void loadFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The column's width where the window has room, and the space around it.
    static constexpr int columnWidth = 380;
    static constexpr int centreMargin = 10;

    void build();  // login_screen_layout.cpp
    QCoro::Task<void> loadLogin();
    void refresh();

    LoginArgs m_args;
    LoginActions m_actions;
    LoginState m_state;
    bool m_loaded = false;
    bool m_focused = false;

    TitleBar* m_titleBar;
    QToolButton* m_settings = nullptr;
    QLabel* m_logo;
    QLabel* m_title;
    QLabel* m_subtitle;
    QLabel* m_userLabel;
    QLineEdit* m_user;
    QLabel* m_passwordLabel;
    QLineEdit* m_password;
    QAction* m_eye;
    QLabel* m_error;
    QLabel* m_prompt;
    QPushButton* m_go;
    Spinner* m_spinner;
    QPushButton* m_biometric;
    QPushButton* m_test;
    QLabel* m_site;
    QWidget* m_column = nullptr;  // the centred column of the logo and the card
};

}  // namespace carvela
