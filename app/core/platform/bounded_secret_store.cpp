#include "core/platform/bounded_secret_store.h"

#include "core/platform/failure.h"

#include <QTimer>
#include <coroutine>
#include <utility>

namespace carvela {

namespace {

// What a job gave, once it ended; shared by the waiter and the job, which may
// outlive it. Whichever comes first, the job's end or the limit, wakes the
// waiter, once.
struct SecretJobState {
    std::optional<QString> value;
    std::exception_ptr error;
    bool done = false;
    std::coroutine_handle<> waiter;
    QTimer limit;

    void wake() {
        limit.stop();
        if (std::coroutine_handle<> waiting = std::exchange(waiter, {})) {
            waiting.resume();
        }
    }
};

struct SecretJobWait {
    SecretJobState* state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { state->waiter = waiting; }
    void await_resume() const noexcept {}
};

enum class SecretJob { Read, Write, Remove };

// Runs the job to its end, whenever that is; its parameters live in its frame.
QCoro::Task<void> runSecretJob(std::shared_ptr<SecretJobState> state,
                               std::shared_ptr<SecretStore> store, SecretJob job, QString key,
                               QString value) {
    try {
        switch (job) {
            case SecretJob::Read:
                state->value = co_await store->read(key);
                break;
            case SecretJob::Write:
                co_await store->write(key, value);
                break;
            case SecretJob::Remove:
                co_await store->remove(key);
                break;
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    state->wake();
}

QCoro::Task<std::optional<QString>> boundedSecretJob(std::shared_ptr<SecretStore> store,
                                                     std::chrono::milliseconds limit, SecretJob job,
                                                     QString key, QString value = {}) {
    auto state = std::make_shared<SecretJobState>();
    state->limit.setSingleShot(true);
    // The timer belongs to the state, so the state is there whenever it fires.
    QObject::connect(&state->limit, &QTimer::timeout, [raw = state.get()] { raw->wake(); });
    runSecretJob(state, std::move(store), job, key, value);
    if (!state->done) {
        state->limit.start(limit);
        co_await SecretJobWait{state.get()};
    }
    if (!state->done) {
        throw TimeoutFailure(QStringLiteral("The secret store did not answer in time."));
    }
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    co_return state->value;
}

}  // namespace

BoundedSecretStore::BoundedSecretStore(std::unique_ptr<SecretStore> inner,
                                       std::chrono::milliseconds limit)
    : m_inner(std::move(inner)), m_limit(limit) {}

QCoro::Task<std::optional<QString>> BoundedSecretStore::read(QString key) {
    co_return co_await boundedSecretJob(m_inner, m_limit, SecretJob::Read, key);
}

QCoro::Task<void> BoundedSecretStore::write(QString key, QString value) {
    co_await boundedSecretJob(m_inner, m_limit, SecretJob::Write, key, value);
}

QCoro::Task<void> BoundedSecretStore::remove(QString key) {
    co_await boundedSecretJob(m_inner, m_limit, SecretJob::Remove, key);
}

}  // namespace carvela
