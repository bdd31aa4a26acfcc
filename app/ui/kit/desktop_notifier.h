#pragma once

#include "core/platform/facilities.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <optional>

namespace carvela {

// Desktop notifications over the freedesktop notification service on the
// session bus; a click on a notice (its default action) hands its target
// back. Where the bus has no such service, the notice goes to the fallback
// (the tray icon's message).
class DesktopNotifier final : public QObject, public Notifier {
    Q_OBJECT
public:
    static constexpr char kService[] = "org.freedesktop.Notifications";
    static constexpr char kPath[] = "/org/freedesktop/Notifications";

    // The session bus, connected on the first notice: nothing is shown
    // before sign-in, so start-up does not wait for the bus.
    explicit DesktopNotifier(QObject* parent = nullptr);
    explicit DesktopNotifier(QDBusConnection bus, QObject* parent = nullptr);
    ~DesktopNotifier() override;

    void show(const DesktopNotice& notice) override;

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    bool connectBus();
    void listenOn(QDBusConnection bus);
    void askCapabilities();
    void notify(const DesktopNotice& notice);
    void fallBackOrDrop(const DesktopNotice& notice, const QString& why);

    std::optional<QDBusConnection> m_bus;  // unset until the first notice
    std::optional<bool> m_bodyMarkup;      // unknown until the service answered
    bool m_asking = false;
    QList<DesktopNotice> m_waiting;  // notices held while the capabilities are asked
    QHash<uint, QString> m_targets;  // the service's notice id to our target
    QList<uint> m_order;             // ids, oldest first, to keep the map small
};

}  // namespace carvela
