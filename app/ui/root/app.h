#pragma once

#include "core/backoffice/session.h"
#include "ui/kit/screens.h"
#include "ui/kit/sign_in_again.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace carvela {

class Navigator;
class TestRibbon;
class TransientMessage;

// What the root decides the user sees.
struct AppState {
    std::optional<Session> session;
    QString language = QStringLiteral("pt-PT");
    int testCounter = 0;
    bool languageChanged = false;
    // Signing in again: the user name the Login shows and the section the
    // Shell opens on once signed in.
    QString returningUser;
    std::optional<Section> returnTo;
};

// The root: shows the Login screen without a Session and the Shell with one,
// signs out on every change of the endpoint, and runs the test session start.
class App : public QWidget, public SignInAgainTarget {
    Q_OBJECT
public:
    explicit App(std::unique_ptr<ScreenFactory> factory = defaultScreenFactory(),
                 QWidget* parent = nullptr);
    ~App() override;

    const AppState& state() const { return m_state; }
    Navigator* navigator() const { return m_navigator; }
    LoginScreenBase* loginScreen() const { return m_login; }
    ShellBase* shell() const { return m_shell; }
    // The message at the window's foot that outlives the screens (the Login's last word).
    TransientMessage* notice();
    bool ribbonVisible() const;
    // The identity key of the Login screen.
    QString loginKey() const;
    // The language tag or code the interface uses now.
    QString interfaceLanguage() const;

    void onLogin(const Session& session);
    void changeLanguage(const QString& tag);
    void startTest();
    QCoro::Task<void> logout();
    // Whether the window may close now: true when nothing unsent would be
    // lost or the user chose to discard it. Otherwise asks, closes the window
    // itself on discard, and answers false.
    bool mayClose();
    // Back to the Login with the user name kept; after the sign-in, the
    // Shell opens on the section that was shown.
    void signInAgain() override;

signals:
    // After each rebuild; the host shows the window after the first one.
    void rebuilt();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void initState();
    void endpointChanged();
    void rebuild();
    void rebuildOnce();

    std::unique_ptr<ScreenFactory> m_factory;
    AppState m_state;
    Navigator* m_navigator;
    TestRibbon* m_ribbon;
    QPointer<LoginScreenBase> m_login;
    QPointer<ShellBase> m_shell;
    QString m_builtLoginKey;
    bool m_rebuilding = false;
    bool m_rebuildAgain = false;
    bool m_closeConfirmed = false;
    TransientMessage* m_notice = nullptr;
    QMetaObject::Connection m_endpointConnection;
};

}  // namespace carvela
