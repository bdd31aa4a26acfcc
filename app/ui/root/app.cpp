#include "ui/root/app.h"

#include "core/backoffice/session_view.h"
#include "ui/kit/localize.h"

#include "core/i18n/languages.h"
#include "core/i18n/network_texts.h"
#include "core/i18n/request_texts.h"
#include "core/platform/freed_memory.h"
#include "core/platform/task.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/config.h"
#include "core/settings/test_mode.h"
#include "ui/kit/navigator.h"
#include "ui/kit/proxy_login_dialog.h"
#include "ui/kit/test_ribbon.h"
#include "ui/kit/transient_message.h"

#include <QCloseEvent>
#include <QDebug>
#include <QPixmapCache>
#include <QVBoxLayout>

namespace carvela {

namespace {
Q_LOGGING_CATEGORY(lcRoot, "carvela.ui.root")

// The style keeps the pieces it draws (bevels, frames, grooves, icons) for
// each size, state and colour. Over a day of language switches and resizes
// every new width is another piece, up to Qt's default of 10 MB; what one
// window shows at once takes far less, and a piece dropped is redrawn cheaply.
constexpr int kPixmapCacheKiB = 4096;
}  // namespace

App::App(std::unique_ptr<ScreenFactory> factory, QWidget* parent)
    : QWidget(parent),
      m_factory(std::move(factory)),
      m_navigator(new Navigator(this)),
      m_ribbon(new TestRibbon(this)) {
    setObjectName(QStringLiteral("app"));
    QPixmapCache::setCacheLimit(kPixmapCacheKiB);
    freed_memory::shareHeaps();
    setWindowTitle(QStringLiteral("Carvela"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    initState();
    // A proxy that asks for a password asks over this window, in its language.
    ProxyLogins::instance().setPrompt(proxyLoginPrompt(this, [self = QPointer<App>(this)] {
        return self ? self->interfaceLanguage() : QStringLiteral("pt-PT");
    }));
    // As for the sign-in's own password, at the window's foot.
    ProxyLogins::instance().setNotKept([self = QPointer<App>(this)](const QString&) {
        if (self) {
            self->notice()->show(NetworkTexts(self->interfaceLanguage())["passwordNotKept"], 8000);
        }
    });
}

App::~App() {
    disconnect(m_endpointConnection);
    ProxyLogins::instance().setPrompt({});
    ProxyLogins::instance().setNotKept({});
}

void App::initState() {
    m_endpointConnection = connect(&ApiEndpoint::current(), &EndpointHolder::changed, this,
                                   [this] { endpointChanged(); });
    rebuild();
    // Loading publishes the configured endpoint, which may sign out at once.
    auto loading = [](QPointer<App> self) -> QCoro::Task<void> {
        const Config config = co_await Config::load();
        if (!self || self->m_state.session || self->m_state.languageChanged) {
            co_return;
        }
        self->m_state.language = config.language;
        self->rebuild();
    }(this);
    startTask(this, std::move(loading), lcRoot());
}

// The user name and section belong to the old endpoint and go with it. The test counter stays; the
// new endpoint text alone changes the login key.
void App::endpointChanged() {
    m_state.session.reset();
    m_state.returningUser.clear();
    m_state.returnTo.reset();
    rebuild();
}

TransientMessage* App::notice() {
    // Made on first use: most sign-ins have nothing to say.
    if (!m_notice) {
        m_notice = new TransientMessage(this);
        m_notice->setObjectName(QStringLiteral("app-notice"));
    }
    return m_notice;
}

void App::onLogin(const Session& session) {
    m_state.session = session;
    // Back to zero, so that the Login shown after a later sign-out does not open a test session by
    // itself.
    m_state.testCounter = 0;
    rebuild();
}

void App::signInAgain() {
    if (!m_state.session) {
        return;
    }
    // Read before the session is reset, as the test flag and the e-mail come from it.
    const SessionView view = SessionView::of(*m_state.session);
    m_state.returnTo = m_shell ? m_shell->section() : Section::Menu;
    m_state.session.reset();
    if (view.testSession) {
        ++m_state.testCounter;  // a fresh Login that opens the test session by itself
    } else {
        m_state.returningUser = view.email;
    }
    rebuild();
}

void App::changeLanguage(const QString& tag) {
    m_state.language = tag;
    m_state.languageChanged = true;
    if (m_notice) {
        m_notice->setLanguage(tag);  // a message still shown says it anew
    }
    if (m_state.session) {
        m_state.session = withLanguage(*m_state.session, languageCode(tag));
    }
    rebuild();
}

void App::startTest() {
    setTestMode(true);
    QPointer<App> self(this);
    ApiEndpoint::current().set(ApiEndpoint::testEndpoint());  // signs out through endpointChanged
    // Changing the endpoint runs endpointChanged and a rebuild inside the call, so the window is
    // checked before its members are used again.
    if (!self) {
        return;
    }
    ++m_state.testCounter;
    rebuild();
}

// The Login is back before the settings are read, so a failed read still leaves the user signed
// out. The exception goes to the caller.
QCoro::Task<void> App::logout() {
    setTestMode(false);
    m_state.session.reset();
    m_state.returningUser.clear();
    m_state.returnTo.reset();
    rebuild();
    // With test mode off, loading publishes the configured endpoint again.
    co_await Config::load();
}

// On discard the callback sets m_closeConfirmed and closes the window again; that second pass
// returns true here without asking.
bool App::mayClose() {
    if (m_closeConfirmed || unsentInput(m_navigator) == Unsent::None) {
        return true;
    }
    Navigator::leave(m_navigator, [self = QPointer<App>(this)] {
        if (self) {
            self->m_closeConfirmed = true;
            self->window()->close();
        }
    });
    return false;
}

void App::closeEvent(QCloseEvent* event) {
    // The app's own window (a desktop host asks through mayClose).
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// With endpoint text T the key goes from "T:0" to "T:1" when a test starts. The new key makes
// rebuildOnce replace the Login even if the endpoint stayed the same.
QString App::loginKey() const {
    return ApiEndpoint::current().text() + QLatin1Char(':') + QString::number(m_state.testCounter);
}

QString App::interfaceLanguage() const {
    if (m_state.session) {
        if (m_state.session->contains(session_key::language)) {
            return sessionLanguage(*m_state.session);
        }
    }
    return m_state.language;
}

bool App::ribbonVisible() const {
    // isHidden looks at the ribbon's own setting, so the answer is right even before the window is
    // shown.
    return !m_ribbon->isHidden();
}

void App::rebuild() {
    // A screen under construction may report back at once (its settings read
    // completes synchronously): that change is applied after this rebuild,
    // never inside it, so the screen being built is the one kept.
    if (m_rebuilding) {
        m_rebuildAgain = true;
        // A flag is enough: several changes during one pass lead to one more pass, which reads the
        // latest state.
        return;
    }
    m_rebuilding = true;
    do {
        m_rebuildAgain = false;
        rebuildOnce();
    } while (m_rebuildAgain);
    // Cleared before the signal, so a slot that changes the state can rebuild straight away.
    m_rebuilding = false;
    emit rebuilt();
}

void App::rebuildOnce() {
    const RequestTexts texts(interfaceLanguage());
    QLocale::setDefault(texts.locale());
    localize(texts, this);
    m_navigator->setLanguage(interfaceLanguage());

    if (!m_state.session) {
        if (m_shell) {
            m_shell = nullptr;  // the navigator deletes the old root
        }
        const QString key = loginKey();
        if (!m_login || key != m_builtLoginKey) {
            LoginArgs args;
            // A screen may outlive the root's interest in it (a late sign-in).
            const QPointer<App> self(this);
            args.onLogin = [self](const Session& s) {
                if (self) {
                    self->onLogin(s);
                }
            };
            args.onLanguage = [self](const QString& tag) {
                if (self) {
                    self->changeLanguage(tag);
                }
            };
            args.onStartTest = [self] {
                if (self) {
                    self->startTest();
                }
            };
            args.onNotice = [self](const MessageWording& wording) {
                if (self) {
                    self->notice()->show(wording, self->m_state.language, 8000);
                }
            };
            args.autoTest = m_state.testCounter > 0;
            args.key = key;
            args.language = m_state.language;
            args.user = m_state.returningUser;
            m_login = m_factory->createLogin(args, m_navigator);
            m_builtLoginKey = key;
            m_navigator->setRoot(m_login);
        } else {
            m_login->setLanguage(m_state.language);
        }
    } else {
        if (m_login) {
            m_login = nullptr;
            m_builtLoginKey.clear();
        }
        if (!m_shell) {
            ShellArgs args;
            args.session = *m_state.session;
            args.onLogout = [this] { startTask(this, logout(), lcRoot()); };
            args.onLanguage = [this](const QString& tag) { changeLanguage(tag); };
            args.section = m_state.returnTo.value_or(Section::Menu);
            m_state.returnTo.reset();
            m_state.returningUser.clear();
            m_shell = m_factory->createShell(args, m_navigator);
            m_navigator->setRoot(m_shell);
        } else {
            m_shell->setSession(*m_state.session);
        }
    }

    const bool test =
        m_state.session && m_state.session->value(session_key::test) == QStringLiteral("1");
    m_ribbon->setVisible(test);
    m_ribbon->raise();
}

}  // namespace carvela
