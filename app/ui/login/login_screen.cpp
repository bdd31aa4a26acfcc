#include "ui/login/login_screen.h"
#include "core/backoffice/session_view.h"
#include "ui/kit/accessible.h"
#include "ui/kit/key_commands.h"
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
#include "core/settings/test_mode.h"
#include "ui/kit/icons.h"
#include "ui/kit/navigator.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/settings/settings_page.h"

#include <QAction>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcLogin, "carvela.ui.login")

// The column's width where the window has room, and the space around it.
constexpr int kColumnWidth = 380;
constexpr int kCentreMargin = 10;

// The logo decoded once, straight to the size it is shown at: no icon
// engine, and nothing scaled again on every paint. The asset is drawn for
// twice the size on screen, so a 2x display decodes it as it is.
QPixmap logoPixmap(int side) {
    const qreal ratio = qApp->devicePixelRatio();
    QImageReader reader(QStringLiteral(":/assets/carvela_164.png"), "png");
    reader.setAutoDetectImageFormat(false);  // no image plugin is asked
    reader.setScaledSize(QSize(side, side) * ratio);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QLabel* fieldLabel(QWidget* parent) {
    auto* label = new PlainLabel(parent);
    label->setProperty("role", QStringLiteral("fieldLabel"));
    return label;
}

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

    m_settings = new QToolButton(m_titleBar);
    m_settings->setObjectName(QStringLiteral("login-settings"));
    m_settings->setIcon(lineIcon(LineIcon::Gear, transportTheme().primary));
    m_settings->setIconSize(QSize(22, 22));
    m_settings->setCursor(Qt::PointingHandCursor);
    connect(m_settings, &QToolButton::clicked, this, [this] { openSettings(); });
    m_titleBar->addAction(m_settings);
    // The desktop's key for the settings, as in the signed-in window.
    auto* settingsKey = new QShortcut(commandKeys(KeyCommand::Settings).constFirst(), this);
    connect(settingsKey, &QShortcut::activated, this, [this] { openSettings(); });

    m_logo->setObjectName(QStringLiteral("login-logo"));
    m_logo->setFixedSize(82, 82);
    m_logo->setPixmap(logoPixmap(82));
    m_title->setText(QStringLiteral("Carvela"));
    m_title->setObjectName(QStringLiteral("login-title"));
    m_subtitle->setObjectName(QStringLiteral("login-subtitle"));
    m_subtitle->setWordWrap(true);
    m_subtitle->setAlignment(Qt::AlignCenter);

    // The card with the fields and the buttons.
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("login-card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(24, 24, 24, 24);
    cardLayout->setSpacing(8);

    m_userLabel = fieldLabel(card);
    m_user->setObjectName(QStringLiteral("login-user"));
    addFieldIcon(m_user, lineIcon(LineIcon::Person, transportTheme().fieldLabel));
    m_user->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                Qt::ImhNoPredictiveText);
    m_user->setMinimumHeight(44);
    connect(m_user, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.user = text; });
    connect(m_user, &QLineEdit::returnPressed, this, [this] { showPasswordKeyboard(); });

    m_passwordLabel = fieldLabel(card);
    m_password->setObjectName(QStringLiteral("login-password"));
    addFieldIcon(m_password, lineIcon(LineIcon::Lock, transportTheme().fieldLabel));
    // No correction, no suggestions, nothing remembered by an input method.
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                    Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_password->setMinimumHeight(44);
    m_eye = m_password->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("login-eye"));
    connect(m_eye, &QAction::triggered, this, [this] { togglePasswordVisibility(); });
    connect(m_password, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.password = text; });
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        if (!m_state.busy) {
            go();
        }
    });

    m_error->setObjectName(QStringLiteral("login-error"));
    m_error->setWordWrap(true);

    m_prompt->setObjectName(QStringLiteral("login-biometric-prompt"));
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignCenter);

    m_go->setObjectName(QStringLiteral("login-go"));
    m_go->setProperty("role", QStringLiteral("filled"));
    m_go->setFixedHeight(50);
    m_go->setCursor(Qt::PointingHandCursor);
    auto* goLayout = new QHBoxLayout(m_go);
    goLayout->setContentsMargins(0, 0, 0, 0);
    goLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    connect(m_go, &QPushButton::clicked, this, [this] { go(); });

    m_biometric->setObjectName(QStringLiteral("login-biometric"));
    m_biometric->setFixedHeight(48);
    m_biometric->setIcon(lineIcon(LineIcon::Fingerprint, transportTheme().primary));
    m_biometric->setIconSize(QSize(22, 22));
    m_biometric->setCursor(Qt::PointingHandCursor);
    connect(m_biometric, &QPushButton::clicked, this, [this] { biometricLogin(); });

    m_test->setObjectName(QStringLiteral("test-login"));
    m_test->setCursor(Qt::PointingHandCursor);
    m_test->setFlat(true);
    connect(m_test, &QPushButton::clicked, this, [this] {
        if (m_args.onStartTest) {
            m_args.onStartTest();
        }
    });

    // The captions name their fields for screen readers.
    m_userLabel->setBuddy(m_user);
    m_passwordLabel->setBuddy(m_password);
    cardLayout->addWidget(m_userLabel);
    cardLayout->addWidget(m_user);
    cardLayout->addSpacing(6);
    cardLayout->addWidget(m_passwordLabel);
    cardLayout->addWidget(m_password);
    cardLayout->addWidget(m_error);
    cardLayout->addSpacing(10);
    cardLayout->addWidget(m_go);
    cardLayout->addWidget(m_biometric);
    cardLayout->addWidget(m_prompt);
    cardLayout->addWidget(m_test);

    m_site->setObjectName(QStringLiteral("login-site"));
    m_site->setAlignment(Qt::AlignCenter);

    auto* column = new QWidget;
    m_column = column;
    column->setObjectName(QStringLiteral("login-column"));
    // Centred columns otherwise shrink to their hint; resizeEvent() gives this
    // one its width, up to the room the window has.
    column->setMaximumWidth(440);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(20, 28, 20, 28);
    columnLayout->setSpacing(6);
    columnLayout->addWidget(m_logo, 0, Qt::AlignHCenter);
    columnLayout->addSpacing(6);
    columnLayout->addWidget(m_title, 0, Qt::AlignHCenter);
    columnLayout->addWidget(m_subtitle);
    columnLayout->addSpacing(18);
    columnLayout->addWidget(card);
    columnLayout->addSpacing(14);
    columnLayout->addWidget(m_site);

    auto* centre = new QWidget;
    centre->setObjectName(QStringLiteral("login-centre"));
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(kCentreMargin, kCentreMargin, kCentreMargin, kCentreMargin);
    centreLayout->addStretch(1);
    centreLayout->addWidget(column, 0, Qt::AlignHCenter);
    centreLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    scroll->setObjectName(QStringLiteral("login-scroll"));
    // Sized now, so that the scroll area does not ask the whole unshown tree
    // for its size hint: that would polish every widget twice, once here and
    // once more when the screen moves into the window.
    centre->resize(kColumnWidth, 0);
    scroll->setWidget(centre);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(scroll, 1);

    // Colours by name from the theme, drawn by the app's style: no sheet to
    // parse and match against the tree before the first frame.
    paintFill(this, "page");
    for (auto* label : findChildren<QLabel*>()) {
        if (label->property("role").toString() == QLatin1String("fieldLabel")) {
            setPixelFont(label, 12, 600);
        }
    }
    paintText(m_title, "primary");
    setPixelFont(m_title, 34, 700);
    paintText(m_subtitle, "fieldLabel");
    setPixelFont(m_subtitle, 14);
    paintCard(card, {"surface", "divider", 14});
    paintText(m_error, "error");
    setPixelFont(m_error, 13);
    m_test->setProperty("role", QStringLiteral("text"));
    paintText(m_test, "secondary");
    QFont testFont = m_test->font();
    testFont.setWeight(QFont::DemiBold);
    m_test->setFont(testFont);
    paintText(m_site, "fieldLabel");
    setPixelFont(m_site, 12);

    refresh();
    loadLogin();
}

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
    const int room = width() - 2 * kCentreMargin - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_column->setMinimumWidth(qBound(0, room, kColumnWidth));
}

QCoro::Task<void> LoginScreen::loadLogin() {
    QPointer<LoginScreen> self(this);
    try {
        if (auto stored = Platform::settings().value(QString::fromLatin1(keys::user))) {
            m_state.user = stored->toString();
        }
        if (!m_args.user.isEmpty()) {
            m_state.user = m_args.user;  // the one signing in again
        }
    } catch (const std::exception& e) {
        qCInfo(lcLogin).noquote() << "login step failed:" << e.what();
        // An unreadable store leaves the field empty.
    }
    refresh();

    QString version;
    try {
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
            refresh();
            co_await FirstFrame::wait();
            if (!self) {
                co_return;
            }
        }
        try {
            if (co_await Platform::biometrics().isSupported()) {
                available = (co_await storedPassword()).has_value();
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

QCoro::Task<void> LoginScreen::go() {
    QPointer<LoginScreen> self(this);
    const QString user = m_state.user.trimmed();
    const QString password = m_state.password;
    const bool test = user.toLower() == QLatin1String(testKeyword);
    if (!test && (user.isEmpty() || password.isEmpty())) {
        m_state.error = LoginError::Missing;
        refresh();
        co_return;
    }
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
                try {
                    co_await Platform::settings().setValue(QString::fromLatin1(keys::user), user);
                } catch (const std::exception& e) {
                    qCWarning(lcLogin).noquote()
                        << "The user name could not be stored:" << e.what();
                }
                // Each job of the store answers within a second: a keyring that
                // waits on a prompt or refuses never holds the sign-in.
                bool kept = true;
                if (!args.autoTest) {
                    try {
                        // The endpoint first: a password is never found without it.
                        co_await Platform::secretStore().write(
                            QString::fromLatin1(keys::passwordEndpoint), endpoint);
                        co_await Platform::secretStore().write(QString::fromLatin1(keys::password),
                                                               password);
                    } catch (const std::exception& e) {
                        qCWarning(lcLogin).noquote()
                            << "The password could not be kept in the secret store:" << e.what();
                        kept = false;
                    }
                }
                const Session signedIn = withLanguage(session, languageCode(config.language));
                if (args.onLogin) {
                    args.onLogin(signedIn);
                }
                if (!kept && args.onNotice) {
                    args.onNotice(
                        [](const QString& tag) { return LoginTexts(tag)["passwordNotKept"]; });
                }
            }
        }
    } catch (const std::exception& e) {
        // Every failure shows the one text; the service's own message is not shown.
        qCInfo(lcLogin).noquote() << "Sign-in failed:" << e.what();
        if (self) {
            self->m_state.error = LoginError::Failed;
            self->m_state.proxyProblem = proxyProblemOf(e);
        }
    }
    if (self) {
        self->m_state.busy = false;
        self->refresh();
    }
}

QCoro::Task<std::optional<QString>> LoginScreen::storedPassword() {
    // Offered only to the endpoint it was used with: a hand-edited address or
    // another build must not receive this server's password.
    const auto endpoint =
        co_await Platform::secretStore().read(QString::fromLatin1(keys::passwordEndpoint));
    if (!endpoint || *endpoint != ApiEndpoint::current().text()) {
        co_return std::nullopt;
    }
    auto password = co_await Platform::secretStore().read(QString::fromLatin1(keys::password));
    if (!password || password->isEmpty()) {
        co_return std::nullopt;
    }
    co_return password;
}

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
        stored = co_await storedPassword();
    } catch (const std::exception& e) {
        qCInfo(lcLogin).noquote() << "login step failed:" << e.what();
        if (self) {
            self->m_state.error = LoginError::Biometric;
            self->refresh();
        }
        co_return;
    }
    if (!self || !stored || stored->isEmpty()) {
        co_return;
    }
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
    if (!navigator) {
        return;
    }
    SettingsArgs args;
    args.onLanguage = m_args.onLanguage;
    navigator->push(new SettingsPage(std::move(args)));
}

void LoginScreen::refresh() {
    const LoginTexts texts(m_args.language);
    localize(RequestTexts(m_args.language), this);
    m_subtitle->setText(texts["subtitle"]);
    m_userLabel->setText(texts["user"]);
    m_passwordLabel->setText(texts["password"]);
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
    if (!m_state.version.isEmpty()) {
        site += QStringLiteral(" · v") + m_state.version;
    }
    m_site->setText(site);
    m_site->setVisible(!compactIos(this));
}

}  // namespace carvela
