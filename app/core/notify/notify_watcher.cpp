/*
 * Runs a repeating look driven by a one-shot timer. Each look reads the sources, compares the rows
 * with the snapshot remembered from before, replaces that snapshot, starts the timer again and
 * only then shows notices and emits its signal. Looks do not overlap, because m_looking turns away
 * a second call, and m_serial tells a look that the sign-in changed while it waited. The timer
 * keeps an absolute due time and sleeps towards it in short steps.
 */
#include "core/notify/notify_watcher.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/session_view.h"
#include "core/notify/notify_settings.h"
#include "core/platform/platform.h"
#include "core/platform/task.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#if defined(Q_OS_LINUX)
#include <time.h>
#endif

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcNotify, "carvela.core.notify")

QCoro::Task<QList<Row>> agendaRows(Session session, QDate start, QDate end) {
    // The service is a local of the coroutine, so it stays in the frame until the answer has
    // arrived; the Session comes by value for the same reason.
    const ClientService service(std::move(session));
    auto reading = service.history(isoDate(start), isoDate(end));
    QList<Row> rows = co_await std::move(reading);
    co_return rows;
}

QCoro::Task<QList<Row>> requestRows(Session session) {
    const ClientService service(std::move(session));
    auto reading = service.requests();
    QList<Row> rows = co_await std::move(reading);
    co_return rows;
}

QString sessionKey(const Session& session) {
    return SessionView::of(session).sessionKey;
}

}  // namespace

// A check of zero or less would make the timer restart without a pause while a look is pending, so
// it is raised to 1 ms.
WakeAwareTimer::WakeAwareTimer(Clock clock, std::chrono::milliseconds check)
    : m_timer(std::make_unique<QTimer>()),
      m_clock(clock ? std::move(clock) : Clock(&WakeAwareTimer::bootClock)),
      m_check(std::max(check, std::chrono::milliseconds(1))) {
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { this->check(); });
}

WakeAwareTimer::~WakeAwareTimer() = default;

// Sets the absolute due time but sleeps only to the first check. With a delay of 5 minutes and a
// check of 30 s, the QTimer runs ten times before the due time is reached.
void WakeAwareTimer::start(std::chrono::milliseconds delay) {
    const std::chrono::milliseconds wait = std::max(delay, std::chrono::milliseconds(0));
    m_due = m_clock() + wait;
    // Even a due time of now fires from the event loop, never inside start().
    m_timer->start(std::min(wait, m_check));
}

void WakeAwareTimer::stop() {
    m_due.reset();
    m_timer->stop();
}

// Compares the due time with the clock instead of counting ticks. With a look due at 300 s, a
// sleep from 100 s to 1000 s leaves -700 s, so the first check after the wake fires.
void WakeAwareTimer::check() {
    if (!m_due) {
        return;
    }
    const std::chrono::milliseconds left = *m_due - m_clock();
    if (left > std::chrono::milliseconds(0)) {
        m_timer->start(std::min(left, m_check));
        return;
    }
    // Cleared before the callback, which may call start() again; clearing it afterwards would wipe
    // the new due time.
    m_due.reset();
    if (fired) {
        fired();
    }
}

std::chrono::milliseconds WakeAwareTimer::bootClock() {
#if defined(Q_OS_LINUX)
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        return std::chrono::seconds(now.tv_sec) +
               std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::nanoseconds(now.tv_nsec));
    }
#endif
    // Elsewhere the monotonic clock: the check still keeps the pace.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

WatchSources WatchSources::standard() {
    WatchSources sources;
    sources.transports = agendaRows;
    sources.requests = requestRows;
    return sources;
}

NotifyWatcher::NotifyWatcher(Session session, WatchSources sources,
                             std::unique_ptr<WatchTimer> timer, std::function<QDate()> today,
                             QObject* parent)
    : QObject(parent),
      m_session(std::move(session)),
      m_sources(std::move(sources)),
      m_timer(timer ? std::move(timer) : std::make_unique<WakeAwareTimer>()),
      m_today(today ? std::move(today) : [] { return QDate::currentDate(); }) {
    setObjectName(QStringLiteral("notify-watcher"));
    m_timer->fired = [this] { startTask(this, look(), lcNotify()); };
}

// The callback captures this, so the timer is silenced before the members go.
NotifyWatcher::~NotifyWatcher() {
    m_timer->stop();
    m_timer->fired = nullptr;
}

// The Session is replaced even when the key is the same, which is how a new language reaches the
// next notices.
void NotifyWatcher::setSession(const Session& session) {
    const bool another = sessionKey(session) != sessionKey(m_session);
    m_session = session;
    if (!another) {
        return;
    }
    ++m_serial;
    m_snapshot = {};
    m_primed = false;
    m_failures = 0;
    // If a look is in flight, the timer's look returns at once on m_looking; the stale look then
    // notices the new serial and schedules a fresh one itself.
    if (m_interval != notify_interval::off) {
        schedule(std::chrono::milliseconds(0));
    }
}

void NotifyWatcher::setInterval(int minutes) {
    const int interval = notify_interval::clamped(minutes);
    if (interval == m_interval) {
        return;
    }
    m_interval = interval;
    // A look already in flight still finishes and reports, but scheduleNext() then starts nothing.
    if (interval == notify_interval::off) {
        m_timer->stop();
        m_scheduled = std::chrono::milliseconds(-1);
        return;
    }
    // A look in flight schedules the next one when it ends, and reads the new interval then.
    if (!m_looking) {
        m_primed ? scheduleNext() : schedule(std::chrono::milliseconds(0));
    }
}

void NotifyWatcher::schedule(std::chrono::milliseconds delay) {
    m_scheduled = delay;
    m_timer->start(delay);
}

void NotifyWatcher::scheduleNext() {
    if (m_interval == notify_interval::off) {
        return;
    }
    // While the back office fails, each pause doubles, up to the longest.
    const auto regular = std::chrono::minutes(m_interval);
    // With an interval of 5 minutes, three failures give 5 * 8 = 40 minutes and four give 80, cut
    // to 60 below. Stopping the exponent at 10 keeps the shift in range however long the failures
    // last.
    const std::chrono::milliseconds delay =
        std::chrono::duration_cast<std::chrono::milliseconds>(regular) *
        (qint64(1) << qMin(m_failures, 10));
    // An interval above kLongestPause is its own limit; otherwise a failure would make a
    // 120-minute watch look more often.
    const std::chrono::milliseconds longest =
        std::max<std::chrono::milliseconds>(kLongestPause, regular);
    schedule(std::min(delay, longest));
}

QCoro::Task<void> NotifyWatcher::look() {
    if (m_looking) {
        co_return;
    }
    // The watcher may be destroyed during any co_await below, so self is tested after each one
    // before a member is touched.
    QPointer<NotifyWatcher> self(this);
    m_looking = true;
    // Copies, since setSession() may run while this look waits: its reads all use one Session, and
    // the serial shows afterwards whether that is still the current one.
    const int serial = m_serial;
    const Session session = m_session;
    const QDate today = m_today();
    // The agenda around today: last month, this month and the next.
    const QDate first(today.year(), today.month(), 1);
    // For a day in mid-March this gives 1 February to 30 April.
    const QDate start = first.addMonths(-1);
    const QDate end = first.addMonths(2).addDays(-1);
    const bool withDocuments = m_sources.documents && SessionView::of(session).financeAccess;

    QList<Row> transports;
    QList<Row> requests;
    std::optional<QList<Row>> documents;
    std::exception_ptr failure;
    try {
        auto readingTransports = m_sources.transports(session, start, end);
        transports = co_await std::move(readingTransports);
        if (!self) {
            co_return;
        }
        auto readingRequests = m_sources.requests(session);
        requests = co_await std::move(readingRequests);
        if (!self) {
            co_return;
        }
        if (withDocuments) {
            auto readingDocuments = m_sources.documents(session, today);
            documents = co_await std::move(readingDocuments);
            if (!self) {
                co_return;
            }
        }
    } catch (const std::exception& e) {
        if (!self) {
            co_return;
        }
        qCInfo(lcNotify).noquote() << "a look failed; the watch pauses:" << e.what();
        // Only noted here, so that the serial is compared first and a failure under the old
        // sign-in does not lengthen the pauses of the new one.
        failure = std::current_exception();
    }
    m_looking = false;
    if (serial != m_serial) {
        // Another sign-in came meanwhile: what this look saw is not its business.
        if (m_interval != notify_interval::off) {
            schedule(std::chrono::milliseconds(0));
        }
        co_return;
    }
    if (failure) {
        // Counted before scheduling, so the first failure already doubles the pause.
        ++m_failures;
        scheduleNext();
        emit lookFailed();
        co_return;
    }
    m_failures = 0;
    WatchSnapshot snapshot = watchSnapshot(transports, requests, documents);
    QList<WatchEvent> events;
    if (m_primed) {
        events = watchEvents(m_snapshot, snapshot, transports, requests, documents);
        // Needs the old snapshot, which is overwritten just below.
        keepUnread(snapshot, m_snapshot);
    }
    m_snapshot = std::move(snapshot);
    m_primed = true;
    // Scheduled before anything is reported, so a slot that calls setInterval() or setSession()
    // has the last word on the timer.
    scheduleNext();
    deliver(events);
    emit looked(int(events.size()));
}

// Five events give three notices and a summary that counts the other two.
void NotifyWatcher::deliver(const QList<WatchEvent>& events) {
    const QString language = sessionLanguage(m_session);
    const Session session = m_session;
    StatusCaption caption;
    if (m_sources.statusCaption) {
        // The lambda holds the local Session by reference, so the caption must not outlive this
        // call.
        caption = [this, &session](const Row& row) {
            return m_sources.statusCaption(session, row);
        };
    }
    Notifier& notifier = Platform::notifier();
    for (qsizetype i = 0; i < events.size() && i < kNoticesPerLook; ++i) {
        const WatchNotice notice = watchNotice(events[i], language, caption);
        notifier.show({notice.title, notice.body, notice.target});
    }
    if (events.size() > kNoticesPerLook) {
        const WatchNotice more = moreChangesNotice(events.size() - kNoticesPerLook, language);
        notifier.show({more.title, more.body, more.target});
    }
}

}  // namespace carvela
