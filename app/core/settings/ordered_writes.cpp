/*
 * Runs the writes of one settings key one after another by ticket. write takes the next ticket and
 * starts a coroutine that waits for its turn, stores the value and wakes the waiters; settled
 * waits in the same list but watches pending. The counters have no lock, so all of this has to
 * stay on one thread.
 */
#include "core/settings/ordered_writes.h"

#include "core/platform/platform.h"

#include <QList>
#include <coroutine>
#include <exception>
#include <utility>

namespace carvela {

Q_LOGGING_CATEGORY(lcSettingsWrites, "carvela.core.settings.writes")

struct OrderedWrites::Queue {
    QString key;
    int tickets = 0;  // handed out, one per write
    int started = 0;  // the ticket whose turn it is
    int pending = 0;
    QList<std::coroutine_handle<>> waiting;

    struct Turn {
        Queue* queue;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { queue->waiting.append(waiter); }
        void await_resume() const noexcept {}
    };
    Turn turn() { return Turn{this}; }
    // The list is emptied before anyone is resumed, because a waiter whose turn has not come adds
    // itself again during the loop. With tickets 1 and 2 waiting and started at 1, the first goes
    // on and the second queues anew.
    void wake() {
        const auto waiters = std::exchange(waiting, {});
        for (const std::coroutine_handle<> waiter : waiters) {
            waiter.resume();
        }
    }
};

OrderedWrites::OrderedWrites(QString key) : m_queue(std::make_shared<Queue>()) {
    m_queue->key = std::move(key);
}

int OrderedWrites::pending() const {
    return m_queue->pending;
}

void OrderedWrites::write(QVariant value) {
    const int ticket = m_queue->tickets++;
    ++m_queue->pending;
    // Nobody awaits it: its failure is logged here.
    [](std::shared_ptr<Queue> queue, QVariant value, int ticket) -> QCoro::Task<void> {
        // A wake resumes all waiters, so the ticket is tested again each time. Queue, value and
        // ticket are parameters because the coroutine keeps those; captures would be gone with the
        // temporary lambda.
        while (queue->started != ticket) {
            co_await queue->turn();
        }
        try {
            auto writing = Platform::settings().setValue(queue->key, std::move(value));
            co_await std::move(writing);
        } catch (const std::exception& e) {
            qCWarning(lcSettingsWrites).noquote()
                << "The setting" << queue->key << "could not be stored:" << e.what();
        }
        // Also reached after a logged failure. Both counters must change before wake, since the
        // waiters test them.
        ++queue->started;
        --queue->pending;
        queue->wake();
    }(m_queue, std::move(value), ticket);
}

QCoro::Task<void> OrderedWrites::settled() const {
    const std::shared_ptr<Queue> queue = m_queue;
    while (queue->pending > 0) {
        co_await queue->turn();
    }
}

}  // namespace carvela
