/*
 * Shows notices through the desktop's notification service over D-Bus and acts on clicks on them.
 * The first notice makes show() ask whether the service reads markup; notices wait in m_waiting
 * until the answer, then go out through notify(). Each accepted notice leaves its target in
 * m_targets under the service's id, where a click finds it. When the bus or the service fails, the
 * notice goes to fallBackOrDrop() instead.
 */
#include "ui/kit/desktop_notifier.h"

#include "carvela/build_settings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcNotifier, "carvela.ui.kit.notifier")

const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
// The name of the menu entry and of the icon that packaging/ installs.
const QString kDesktopEntry = QString::fromLatin1(build::appId);
// Notices whose click may still arrive; older ones are forgotten.
constexpr qsizetype kRemembered = 64;
// Notices held while the service's capabilities are asked.
constexpr qsizetype kHeld = 16;

}  // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("desktop-notifier"));
}

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QObject* parent) : DesktopNotifier(parent) {
    listenOn(std::move(bus));
}

// The bus is taken on first use and then kept, even when it was not connected, so later calls only
// ask its state again.
bool DesktopNotifier::connectBus() {
    if (!m_bus) {
        listenOn(QDBusConnection::sessionBus());
    }
    return m_bus->isConnected();
}

void DesktopNotifier::listenOn(QDBusConnection bus) {
    m_bus = std::move(bus);
    if (!m_bus->isConnected()) {
        qCInfo(lcNotifier) << "no session bus: notices go to the tray icon";
        return;
    }
    // Only the notification service's own signals are heard: the match names it.
    const QString service = QLatin1String(kService);
    const QString path = QLatin1String(kPath);
    // The slots are named by text, so a changed name or signature still compiles and only fails
    // when the program runs.
    m_bus->connect(service, path, kInterface, QStringLiteral("ActionInvoked"), this,
                   SLOT(onActionInvoked(uint, QString)));
    m_bus->connect(service, path, kInterface, QStringLiteral("NotificationClosed"), this,
                   SLOT(onClosed(uint, uint)));
}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::show(const DesktopNotice& notice) {
    if (!connectBus()) {
        fallBackOrDrop(notice, QStringLiteral("no session bus"));
        return;
    }
    // Unset means the service has not been asked yet; once set, either value lets notices go out
    // directly.
    if (m_bodyMarkup) {
        notify(notice);
        return;
    }
    // When kHeld notices already wait, a further one is not kept; the earlier ones stay in order.
    if (m_waiting.size() < kHeld) {
        m_waiting.append(notice);
    }
    askCapabilities();
}

void DesktopNotifier::askCapabilities() {
    // One question serves all the waiting notices, so a second is not sent before the first is
    // answered.
    if (m_asking) {
        return;
    }
    m_asking = true;
    const QDBusMessage message =
        QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath), kInterface,
                                       QStringLiteral("GetCapabilities"));
    // As a child of the notifier the watcher goes away with it, so no answer reaches a deleted
    // object.
    auto* watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                m_asking = false;
                const QDBusPendingReply<QStringList> reply = *call;
                // Emptied before either outcome, so no notice is sent twice. On an error
                // m_bodyMarkup stays unset, which makes the next show() ask again.
                const QList<DesktopNotice> waiting = std::exchange(m_waiting, {});
                if (reply.isError()) {
                    // No service now; ask again for the next notice, it may have started.
                    for (const DesktopNotice& notice : waiting) {
                        fallBackOrDrop(notice, reply.error().message());
                    }
                    return;
                }
                m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
                for (const DesktopNotice& notice : waiting) {
                    notify(notice);
                }
            });
}

void DesktopNotifier::notify(const DesktopNotice& notice) {
    // The body is the back office's text: a service that reads markup gets it escaped.
    const QString body = m_bodyMarkup.value_or(false) ? notice.body.toHtmlEscaped() : notice.body;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), kDesktopEntry);
    hints.insert(QStringLiteral("category"), QStringLiteral("transfer"));
    QDBusMessage message = QDBusMessage::createMethodCall(
        QLatin1String(kService), QLatin1String(kPath), kInterface, QStringLiteral("Notify"));
    // The order and the exact types are the service's signature: name, id to replace (0 for a new
    // notice), icon, title, body, actions as pairs of key and label, hints, and a timeout where -1
    // leaves it to the service. The uint and int casts matter, since D-Bus does not convert them.
    message << QStringLiteral("Carvela") << uint(0) << kDesktopEntry << notice.title << body
            << QStringList{kDefaultAction, notice.title} << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<uint> reply = *call;
                if (reply.isError()) {
                    // Another service may answer next time, so what this one could do is forgotten
                    // and asked again.
                    m_bodyMarkup.reset();
                    fallBackOrDrop(notice, reply.error().message());
                    return;
                }
                const uint id = reply.value();
                m_targets.insert(id, notice.target);
                // A service that has restarted may give out an old id again. Listed twice, its
                // older entry would later remove the new target too early.
                m_order.removeAll(id);
                m_order.append(id);
                // With 64 remembered, the next one pushes out the oldest, and a click on that one
                // does nothing.
                while (m_order.size() > kRemembered) {
                    m_targets.remove(m_order.takeFirst());
                }
            });
}

void DesktopNotifier::fallBackOrDrop(const DesktopNotice& notice, const QString& why) {
    if (!fallBack(notice)) {
        qCInfo(lcNotifier).noquote() << "a notice was not shown:" << why;
    }
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action) {
    const auto target = m_targets.constFind(id);
    if (action != kDefaultAction || target == m_targets.cend()) {
        return;  // another program's notice, or one we forgot
    }
    activate(*target);
}

// The reason for closing is ignored: after any close the id is dropped from both m_targets and
// m_order, which must hold the same ids.
void DesktopNotifier::onClosed(uint id, uint) {
    // The click's ActionInvoked comes before the close.
    m_targets.remove(id);
    m_order.removeAll(id);
}

}  // namespace carvela
