/*
 * Wires a NotifyWatcher to the desktop for one signed-in session. The constructor builds the
 * watcher, adds a tray icon where the system has a tray, and hands the platform notifier a click
 * handler and a fallback that shows the notice in the tray. A click on either kind of notice ends
 * in activate(), which parses the target, raises the window and passes the target to the open
 * callback. The destructor takes both handlers back from the notifier.
 */
#include "ui/notify/notify_centre.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/session_view.h"
#include "core/finance/finance_page_state.h"
#include "core/finance/finance_service.h"
#include "core/notify/notify_settings.h"
#include "core/notify/notify_texts.h"
#include "core/notify/notify_watcher.h"
#include "core/platform/platform.h"
#include "core/transports/status_texts.h"
#include "ui/kit/front_window.h"

#include <QAction>
#include <QIcon>
#include <QLoggingCategory>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcNotifyCentre, "carvela.ui.notify")

QCoro::Task<QList<Row>> documentsOwed(Session session, QDate today) {
    // The service is a local of the coroutine, so it stays alive in its frame until the awaited
    // read is done.
    const FinanceService service(std::move(session));
    auto reading =
        service.read(QStringLiteral("%"), true, isoDate(financeStart(today, true)), isoDate(today));
    QList<Row> rows = co_await std::move(reading);
    co_return rows;
}

}  // namespace

WatchSources NotifyCentre::standardSources() {
    WatchSources sources = WatchSources::standard();
    sources.documents = documentsOwed;
    // The session comes in with each call, so a caption follows the language of the session
    // passed, not of one captured here.
    sources.statusCaption = [](const Session& session, const Row& row) {
        return StatusTexts(sessionLanguage(session)).label(row);
    };
    return sources;
}

NotifyCentre::NotifyCentre(Session session, QWidget* window, Open open, QObject* parent)
    : NotifyCentre(std::move(session), window, std::move(open), standardSources(), {}, parent) {}

NotifyCentre::NotifyCentre(Session session, QWidget* window, Open open, WatchSources sources,
                           std::unique_ptr<WatchTimer> timer, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_window(window),
      m_open(std::move(open)),
      m_watcher(
          new NotifyWatcher(std::move(session), std::move(sources), std::move(timer), {}, this)) {
    // m_session and the watcher each keep their own session. m_session is declared first, so it is
    // copied before the parameter is moved into the watcher.
    setObjectName(QStringLiteral("notify-centre"));
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(QIcon(QStringLiteral(":/assets/carvela.png")), this);
        m_tray->setObjectName(QStringLiteral("notify-tray"));
        // Held by a unique_ptr because setContextMenu() does not take ownership, and the tray
        // icon, not being a widget, cannot be the menu's parent.
        m_trayMenu = std::make_unique<QMenu>();
        QAction* openApp = m_trayMenu->addAction(QString());
        openApp->setObjectName(QStringLiteral("notify-tray-open"));
        connect(openApp, &QAction::triggered, this, [this] { raiseWindow(); });
        m_tray->setContextMenu(m_trayMenu.get());
        connect(
            m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other reasons are left alone: Context, for one, belongs to the menu.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    raiseWindow();
                }
            });
        connect(m_tray, &QSystemTrayIcon::messageClicked, this, [this] { activate(m_trayTarget); });
        m_tray->show();
    }
    Notifier& notifier = Platform::notifier();
    // The notifier holds these callbacks outside this object's ownership, so they go through a
    // QPointer and do nothing once the centre is gone.
    notifier.setActivationHandler([self = QPointer<NotifyCentre>(this)](const QString& target) {
        if (self) {
            self->activate(target);
        }
    });
    notifier.setFallback([self = QPointer<NotifyCentre>(this)](const DesktopNotice& notice) {
        return self && self->showInTray(notice);
    });
    // The menu action was added with an empty text and gets its caption here.
    retranslate();
    m_watcher->setInterval(notify_interval::stored());
}

NotifyCentre::~NotifyCentre() {
    // Signed out: a notice clicked from now on leads nowhere.
    Notifier& notifier = Platform::notifier();
    notifier.setActivationHandler(nullptr);
    notifier.setFallback(nullptr);
}

void NotifyCentre::setSession(const Session& session) {
    m_session = session;
    m_watcher->setSession(session);
    retranslate();
}

void NotifyCentre::reloadInterval() {
    m_watcher->setInterval(notify_interval::stored());
}

void NotifyCentre::retranslate() {
    if (!m_tray) {
        return;
    }
    const NotifyTexts texts(sessionLanguage(m_session));
    m_tray->setToolTip(texts["trayTooltip"]);
    // Relies on the open action being the first in the menu.
    m_trayMenu->actions().constFirst()->setText(texts["trayOpen"]);
}

// Returns false when no message can be shown here, which the notifier receives as the fallback's
// result.
bool NotifyCentre::showInTray(const DesktopNotice& notice) {
    if (!m_tray || !QSystemTrayIcon::supportsMessages()) {
        return false;
    }
    // The tray shows both texts as plain text.
    m_trayTarget = notice.target;
    // messageClicked carries no argument, so the target is stored before the message goes up. A
    // newer notice replaces it.
    m_tray->showMessage(notice.title, notice.body, QIcon(QStringLiteral(":/assets/carvela.png")));
    return true;
}

void NotifyCentre::activate(const QString& target) {
    // Parsed before anything is raised, so an unknown target leaves the window where it is.
    const std::optional<WatchTarget> parsed = parseWatchTarget(target);
    if (!parsed) {
        qCWarning(lcNotifyCentre).noquote() << "a notice with an unknown target was clicked";
        return;
    }
    raiseWindow();
    if (m_open) {
        m_open(*parsed);
    }
}

void NotifyCentre::raiseWindow() {
    // The QPointer turns null when the window is destroyed first.
    if (!m_window) {
        return;
    }
    bringToFront(m_window);
}

}  // namespace carvela
