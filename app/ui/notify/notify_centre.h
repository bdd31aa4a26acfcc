#pragma once

#include "core/backoffice/session.h"
#include "core/notify/watch_snapshot.h"
#include "core/platform/facilities.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace carvela {

class NotifyWatcher;
class WatchTimer;
struct WatchSources;

// The signed-in app's watch: it runs the watcher with the interval of the
// settings, shows the tray icon where the desktop has one (so the app keeps
// watching when minimised) and leads a clicked notice to what it names.
class NotifyCentre : public QObject {
    Q_OBJECT
public:
    using Open = std::function<void(const WatchTarget& target)>;

    // `window` is raised when a notice is clicked; `open` shows the target.
    NotifyCentre(Session session, QWidget* window, Open open, QObject* parent = nullptr);
    // Tests hand their own sources and timer.
    NotifyCentre(Session session, QWidget* window, Open open, WatchSources sources,
                 std::unique_ptr<WatchTimer> timer, QObject* parent = nullptr);
    ~NotifyCentre() override;

    void setSession(const Session& session);
    // Reads the interval again from the settings store (after the Settings screen saved).
    void reloadInterval();
    // What a click on a notice with this target does.
    void activate(const QString& target);

    NotifyWatcher* watcher() const { return m_watcher; }

    // The standard sources: the agenda and requests through the client
    // service, the documents owed through the finance service, and the status
    // captions of the status vocabulary.
    static WatchSources standardSources();

private:
    void retranslate();
    bool showInTray(const DesktopNotice& notice);
    void raiseWindow();

    Session m_session;
    QPointer<QWidget> m_window;
    Open m_open;
    NotifyWatcher* m_watcher;
    QSystemTrayIcon* m_tray = nullptr;
    std::unique_ptr<QMenu> m_trayMenu;
    QString m_trayTarget;  // the target of the tray's last message
};

}  // namespace carvela
