#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/session.h"
#include "core/notify/watch_snapshot.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace carvela {

// A one-shot timer the watcher schedules its looks with (tests fire it by hand).
class WatchTimer {
public:
    virtual ~WatchTimer() = default;
    // Replaces a pending start.
    virtual void start(std::chrono::milliseconds delay) = 0;
    virtual void stop() = 0;

    std::function<void()> fired;
};

// The watch's own timer. A QTimer counts only the time the machine is awake,
// so a look due before a sleep would come one whole interval after the wake.
// This one keeps the due time on a clock that counts suspend and looks at it
// at least every `check`: after a wake the look that was due runs within one
// check, once.
class WakeAwareTimer final : public WatchTimer {
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    static constexpr std::chrono::seconds kCheck{30};

    // Without a clock, the boot clock (on Linux CLOCK_BOOTTIME).
    explicit WakeAwareTimer(Clock clock = {}, std::chrono::milliseconds check = kCheck);
    ~WakeAwareTimer() override;

    void start(std::chrono::milliseconds delay) override;
    void stop() override;
    bool isActive() const { return m_due.has_value(); }

    static std::chrono::milliseconds bootClock();

private:
    void check();

    std::unique_ptr<QTimer> m_timer;
    Clock m_clock;
    std::chrono::milliseconds m_check;
    std::optional<std::chrono::milliseconds> m_due;
};

// Where a look reads. The watcher does not know the subsystems: the frame
// hands it the documents owed and the status captions.
struct WatchSources {
    std::function<QCoro::Task<QList<Row>>(Session session, QDate start, QDate end)> transports;
    std::function<QCoro::Task<QList<Row>>(Session session)> requests;
    // Empty: documents are not watched. Asked only for Sessions with finance access.
    std::function<QCoro::Task<QList<Row>>(Session session, QDate today)> documents;
    // The caption of a transport's status in the Session's language.
    std::function<QString(const Session& session, const Row& transport)> statusCaption;

    // The agenda and the request list through the client service.
    static WatchSources standard();
};

// While signed in, looks every few minutes at the agenda around today, the
// requests and the documents owed, and tells the desktop's notifier what
// changed since the look before. The first look only records. Looks that
// fail pause the watch, longer after each failure, until an answer comes.
// What it saw stays in memory.
class NotifyWatcher : public QObject {
    Q_OBJECT
public:
    // At most this many notices for one look; the rest become one summary.
    static constexpr int kNoticesPerLook = 3;
    static constexpr std::chrono::minutes kLongestPause{60};

    NotifyWatcher(Session session, WatchSources sources, std::unique_ptr<WatchTimer> timer = {},
                  std::function<QDate()> today = {}, QObject* parent = nullptr);
    ~NotifyWatcher() override;

    // Another sign-in starts over; the same one in another language only
    // changes the language of the next notices.
    void setSession(const Session& session);
    // Minutes between looks (at least 1), or 0 for off. Turning it on looks
    // at once when nothing was recorded yet.
    void setInterval(int minutes);
    int interval() const { return m_interval; }

    // One look now. The timer's looks run this; the next is scheduled after it.
    QCoro::Task<void> look();

    bool primed() const { return m_primed; }
    int failures() const { return m_failures; }
    // The delay the timer was last started with.
    std::chrono::milliseconds scheduledDelay() const { return m_scheduled; }

signals:
    // After every look that read, with the number of changes it found.
    void looked(int changes);
    // After every look that failed.
    void lookFailed();

private:
    void schedule(std::chrono::milliseconds delay);
    void scheduleNext();
    void deliver(const QList<WatchEvent>& events);

    Session m_session;
    WatchSources m_sources;
    std::unique_ptr<WatchTimer> m_timer;
    std::function<QDate()> m_today;
    int m_interval = 0;
    int m_failures = 0;
    int m_serial = 0;  // a new sign-in makes the looks in flight stale
    bool m_looking = false;
    bool m_primed = false;
    std::chrono::milliseconds m_scheduled{-1};
    WatchSnapshot m_snapshot;
};

}  // namespace carvela
