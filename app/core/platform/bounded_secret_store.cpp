#include "core/platform/bounded_secret_store.h"

#include "core/platform/failure.h"

#include <QCoro/QCoroSignal>

namespace carvela {

namespace {

// What a job gave, once it ended; shared by the waiter and the job, which may
// outlive it.
struct SecretJobState {
    std::optional<QString> value;
    std::exception_ptr error;
    bool done = false;
    detail::SecretJobEnd end;
};

using SecretJob = std::function<QCoro::Task<std::optional<QString>>(SecretStore&)>;

// Runs the job to its end, whenever that is; its parameters live in its frame.
QCoro::Task<void> runSecretJob(std::shared_ptr<SecretJobState> state,
                               std::shared_ptr<SecretStore> store, SecretJob job) {
    try {
        state->value = co_await job(*store);
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    emit state->end.ended();
}

QCoro::Task<std::optional<QString>> boundedSecretJob(std::shared_ptr<SecretStore> store,
                                                     SecretJob job,
                                                     std::chrono::milliseconds limit) {
    auto state = std::make_shared<SecretJobState>();
    runSecretJob(state, std::move(store), std::move(job));
    if (!state->done) {
        co_await qCoro(&state->end, &detail::SecretJobEnd::ended, limit);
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
    co_return co_await boundedSecretJob(
        m_inner, [key](SecretStore& store) { return store.read(key); }, m_limit);
}

QCoro::Task<void> BoundedSecretStore::write(QString key, QString value) {
    co_await boundedSecretJob(
        m_inner,
        [key, value](SecretStore& store) -> QCoro::Task<std::optional<QString>> {
            co_await store.write(key, value);
            co_return std::nullopt;
        },
        m_limit);
}

QCoro::Task<void> BoundedSecretStore::remove(QString key) {
    co_await boundedSecretJob(
        m_inner,
        [key](SecretStore& store) -> QCoro::Task<std::optional<QString>> {
            co_await store.remove(key);
            co_return std::nullopt;
        },
        m_limit);
}

}  // namespace carvela
