/*
 * Runs the sign-in screen from one state struct: handlers and coroutines change m_state, and
 * refresh() copies it to the widgets. Construction starts loadLogin(), which fills in the user
 * name, the version and the biometric button, and may go on to sign in by itself. Password,
 * biometric and automatic test sign-ins all end in go(), which reports the session through the
 * callbacks in the arguments. The coroutines can outlast the screen, so they hold a QPointer to it
 * and check that after waiting before they touch members.
 */
#include "ui/login/login_screen.h"
#include "core/backoffice/session_view.h"
#include "ui/kit/accessible.h"
#include "ui/kit/localize.h"
#include "ui/kit/plain_label.h"

#include "carvela/build_settings.h"
#include "core/backoffice/test_session.h"
#include "core/backoffice/transport_service.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/languages.h"
#include "core/i18n/login_texts.h"
#include "core/i18n/network_texts.h"
#include "core/i18n/request_texts.h"
#include "core/platform/first_frame.h"
#include "core/platform/platform.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/config.h"
#include "core/settings/saved_credentials.h"
#include "core/settings/test_mode.h"
#include "ui/kit/icons.h"
#include "ui/kit/navigator.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/settings/settings_page.h"

#include <QAction>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcLogin, "carvela.ui.login")

}  // namespace

LoginActions LoginActions::services() {
    return {[](QString email, QString password) {
                return TransportService::login(std::move(email), std::move(password));
            },
            [](QString language) { return TestAccess::open(std::move(language)); }};
}

LoginScreen::LoginScreen(LoginArgs args, LoginActions actions, QWidget* parent)
    : LoginScreenBase(parent),
      m_args(std::move(args)),
      m_actions(std::move(actions)),
      m_titleBar(new TitleBar(nullptr, this)),
      m_logo(new PlainLabel),
      m_title(new PlainLabel),
      m_subtitle(new PlainLabel),
      m_userLabel(nullptr),
      m_user(new QLineEdit),
      m_passwordLabel(nullptr),
      m_password(new QLineEdit),
      m_eye(nullptr),
      m_error(new PlainLabel),
      m_prompt(new PlainLabel),
      m_go(new QPushButton),
      m_spinner(new Spinner(transportTheme().onPrimary, m_go)),
      m_biometric(new QPushButton),
      m_test(new QPushButton),
      m_site(new PlainLabel) {
    setObjectName(QStringLiteral("login"));
    setAttribute(Qt::WA_StyledBackground);

    // Must come before refresh(), which uses the field labels, the eye action and the settings
    // button that build() creates. loadLogin() comes last because it refreshes too, before its
    // first wait.
    build();
    refresh();
    loadLogin();
}

// Everything shown is worded again from the state, a current error included, and what was typed
// stays.
void LoginScreen::setLanguage(const QString& tag) {
    m_args.language = tag;
    refresh();
}

QString LoginScreen::errorText() const {
    const LoginTexts texts(m_args.language);
    switch (m_state.error) {
        case LoginError::None:
            return {};
        case LoginError::Missing:
            return texts["missing"];
        case LoginError::Failed:
            return NetworkTexts(m_args.language).causeOr(m_state.proxyProblem, texts.failed());
        case LoginError::Biometric:
            return texts["biometricFailed"];
    }
    return {};
}

// Focus is set on the first show only; a later one, such as after coming back from another page,
// leaves it where the user had it.
void LoginScreen::showEvent(QShowEvent* event) {
    LoginScreenBase::showEvent(event);
    if (!m_focused) {
        m_focused = true;
        m_password->setFocus(Qt::OtherFocusReason);
    }
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
    LoginScreenBase::resizeEvent(event);
    // A narrow window narrows the column rather than scrolling it sideways.
    const int room = width() - 2 * centreMargin - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_column->setMinimumWidth(qBound(0, room, columnWidth));
}

// Each way out that still has a screen sets m_loaded and emits loadFinished, also when the
// settings cannot be read. In that case neither the biometric nor the automatic test sign-in is
// tried.
QCoro::Task<void> LoginScreen::loadLogin() {
    QPointer<LoginScreen> self(this);
    // An unreadable store leaves the field empty.
    m_state.user = m_args.user.isEmpty() ? saved_credentials::rememberedUser()
                                         : m_args.user;  // the one signing in again
    refresh();

    QString version;
    try {
        // A failure here costs only the version in the site line, so loading goes on with an empty
        // one.
        version = co_await Platform::versionInfo().version();
    } catch (const std::exception& e) {
        qCInfo(lcLogin).noquote() << "login step failed:" << e.what();
    }
    if (!self) {
        co_return;
    }

    Config config;
    try {
        config = co_await Config::load();
    } catch (const std::exception& e) {
        qCWarning(lcLogin).noquote() << "The Login screen could not read the settings:" << e.what();
        if (self) {
            self->m_state.version = version;
            self->m_loaded = true;
            self->refresh();
            emit self->loadFinished();
        }
        co_return;
    }
    if (!self) {
        co_return;
    }

    // The keyword in the user field sends go() down its test branch, and autoTest makes that
    // branch open the session rather than ask for another fresh screen.
    if (m_args.autoTest) {
        m_state.user = QString::fromLatin1(testKeyword);
        m_state.password = QString::fromLatin1(testKeyword);
        m_state.version = version;
        m_loaded = true;
        refresh();
        emit loadFinished();
        co_await go();
        co_return;
    }

    m_state.version = version;
    bool available = false;
    if (config.biometric) {
        // The fingerprint service (on the system bus) and the secret store
        // answer once the window is up: its first frame does not wait for them.
        if (FirstFrame::pending()) {
            // Shows the version already known while the wait lasts; the biometric button stays
            // hidden until the answer is in.
            refresh();
            co_await FirstFrame::wait();
            if (!self) {
                co_return;
            }
        }
        try {
            // The secret store is asked only where biometrics are supported, and only whether a
            // password exists matters here; biometricLogin() reads it again after the finger is
            // accepted.
            if (co_await Platform::biometrics().isSupported()) {
                available = (co_await saved_credentials::storedPassword()).has_value();
            }
        } catch (const std::exception& e) {
            qCInfo(lcLogin).noquote() << "login step failed:" << e.what();
            available = false;  // only hides the biometric button
        }
    }
    if (!self) {
        co_return;
    }
    m_state.biometricAvailable = available;
    m_loaded = true;
    refresh();
    emit loadFinished();
    if (available && config.biometricAutomatic) {
        co_await biometricLogin();
    }
}

// Signs in with what m_state holds at the call. Name and password are copied before the first
// wait, so later typing does not change a sign-in under way.
QCoro::Task<void> LoginScreen::go() {
    QPointer<LoginScreen> self(this);
    const QString user = m_state.user.trimmed();
    const QString password = m_state.password;
    // Spaces around the keyword and its case do not matter, and the password may be empty. For any
    // other name the password is checked as typed, so one made of spaces counts as given.
    const bool test = user.toLower() == QLatin1String(testKeyword);
    if (!test && (user.isEmpty() || password.isEmpty())) {
        m_state.error = LoginError::Missing;
        refresh();
        co_return;
    }
    // Set before anything is awaited: refresh() disables the buttons and the password field's
    // Return key checks the flag, so a second sign-in cannot be started from them.
    m_state.busy = true;
    m_state.error = LoginError::None;
    m_state.proxyProblem.reset();
    refresh();

    // A sign-in outlives a replaced screen: it keeps its own copies. One that
    // completes after the endpoint changed (TEST pressed meanwhile) belongs
    // to a service that is no longer current: its Session is dropped.
    const LoginArgs args = m_args;
    const LoginActions actions = m_actions;
    const QString endpoint = ApiEndpoint::current().text();
    const auto stillCurrent = [endpoint] { return ApiEndpoint::current().text() == endpoint; };
    try {
        if (test && !args.autoTest) {
            // The root selects the test service and makes a fresh screen
            // that signs in by itself.
            if (args.onStartTest) {
                args.onStartTest();
            }
        } else {
            if (!test) {
                setTestMode(false);
            }
            const Config config = co_await Config::load();
            if (test) {
                const Session session = co_await actions.openTest(config.language);
                // A test session that arrives too late is dropped without a word; the common end
                // below clears the busy state.
                if (args.onLogin && stillCurrent()) {
                    args.onLogin(session);
                }
            } else {
                const Session session = co_await actions.login(user, password);
                if (!stillCurrent()) {
                    qCInfo(lcLogin)
                        << "A sign-in to an endpoint that is no longer current was dropped.";
                    if (self) {
                        self->m_state.busy = false;
                        self->refresh();
                    }
                    co_return;
                }
                // Storing is best effort: a locked keyring must not undo a sign-in.
                co_await saved_credentials::rememberUser(user);
                // An automatic test screen stores no password and counts it as kept, so no notice
                // follows.
                const bool kept =
                    args.autoTest || co_await saved_credentials::keepPassword(endpoint, password);
                // The session takes the language from the settings just loaded, not the one this
                // screen was given.
                const Session signedIn = withLanguage(session, languageCode(config.language));
                if (args.onLogin) {
                    args.onLogin(signedIn);
                }
                if (!kept && args.onNotice) {
                    // Handed over as a function of the language rather than a finished text, so it
                    // can be worded again if the language changes.
                    args.onNotice(
                        [](const QString& tag) { return LoginTexts(tag)["passwordNotKept"]; });
                }
            }
        }
    } catch (const std::exception& e) {
        // Every failure shows the one text; the service's own message is not shown.
        qCInfo(lcLogin).noquote() << "Sign-in failed:" << e.what();
        if (self) {
            // Only the state is set here; the refresh at the end shows the error together with the
            // button coming back.
            self->m_state.error = LoginError::Failed;
            self->m_state.proxyProblem = proxyProblemOf(e);
        }
    }
    if (self) {
        self->m_state.busy = false;
        self->refresh();
    }
}

// Unlocks the stored password with a biometric check and signs in with it under the name in the
// user field; if that is empty, go() reports missing input. A refusal ends silently, while an
// exception from the check or the store shows the biometric error.
QCoro::Task<void> LoginScreen::biometricLogin() {
    QPointer<LoginScreen> self(this);
    const QString reason = LoginTexts(m_args.language)["biometricReason"];
    std::optional<QString> stored;
    m_state.waitingForFinger = true;
    refresh();
    // The prompt goes whichever way the question ends.
    const auto prompted = qScopeGuard([self] {
        if (self) {
            self->m_state.waitingForFinger = false;
            self->refresh();
        }
    });
    try {
        if (!co_await Platform::biometrics().authenticate(reason)) {
            co_return;  // cancelled or refused: no message
        }
        stored = co_await saved_credentials::storedPassword();
    } catch (const std::exception& e) {
        qCInfo(lcLogin).noquote() << "login step failed:" << e.what();
        if (self) {
            self->m_state.error = LoginError::Biometric;
            self->refresh();
        }
        co_return;
    }
    // With no stored password, or an empty one, the attempt ends without a message and the fields
    // stay as they are.
    if (!self || !stored || stored->isEmpty()) {
        co_return;
    }
    // The password goes through the state because go() reads it there; refresh() also puts it in
    // the field.
    m_state.password = *stored;
    refresh();
    co_await go();
}

void LoginScreen::showPasswordKeyboard() {
    m_password->setFocus(Qt::OtherFocusReason);
    QGuiApplication::inputMethod()->show();
}

void LoginScreen::togglePasswordVisibility() {
    m_state.passwordHidden = !m_state.passwordHidden;
    refresh();
}

void LoginScreen::openSettings() {
    Navigator* navigator = Navigator::of(this);
    // There is no navigator when the screen stands outside one; the request is then ignored.
    if (!navigator) {
        return;
    }
    SettingsArgs args;
    args.onLanguage = m_args.onLanguage;
    navigator->push(new SettingsPage(std::move(args)));
}

// Safe to repeat at any time, since it only reads the state. Whoever changes m_state must call it,
// or the screen keeps showing the old values.
void LoginScreen::refresh() {
    const LoginTexts texts(m_args.language);
    localize(RequestTexts(m_args.language), this);
    m_subtitle->setText(texts["subtitle"]);
    m_userLabel->setText(texts["user"]);
    m_passwordLabel->setText(texts["password"]);
    // Setting the same text again would move the cursor to the end and clear the undo history, for
    // instance when the eye is pressed in the middle of an edit. A text set here does not come
    // back as an edit either, because the fields report through textEdited, which setText() does
    // not emit.
    if (m_user->text() != m_state.user) {
        m_user->setText(m_state.user);
    }
    if (m_password->text() != m_state.password) {
        m_password->setText(m_state.password);
    }
    m_password->setEchoMode(m_state.passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setIcon(lineIcon(m_state.passwordHidden ? LineIcon::Eye : LineIcon::EyeOff,
                            transportTheme().fieldLabel));
    nameFieldAction(m_eye, m_state.passwordHidden ? texts["showPassword"] : texts["hidePassword"]);
    nameIconButton(m_settings, ClientTexts(m_args.language)["settings"]);

    const QString error = errorText();
    m_error->setText(error);
    // Hidden when empty, so that the layout keeps no gap for it.
    m_error->setVisible(!error.isEmpty());

    m_go->setText(m_state.busy ? QString() : texts["signIn"]);
    m_go->setAccessibleName(texts["signIn"]);  // also while the spinner turns
    m_spinner->setVisible(m_state.busy);
    m_go->setEnabled(!m_state.busy);
    m_biometric->setText(texts["biometricSignIn"]);
    m_prompt->setText(texts["biometricReason"]);
    m_prompt->setVisible(m_state.waitingForFinger);
    m_biometric->setVisible(m_state.biometricAvailable);
    m_biometric->setEnabled(!m_state.busy);
    m_test->setText(texts.test());
    m_test->setEnabled(!m_state.busy);

    QString site = QString::fromUtf8(build::siteName);
    // Until the version is known, or if it could not be read, the site name stands alone; version
    // 1.2 would add " · v1.2".
    if (!m_state.version.isEmpty()) {
        site += QStringLiteral(" · v") + m_state.version;
    }
    m_site->setText(site);
    m_site->setVisible(!compactIos(this));
}

}  // namespace carvela
