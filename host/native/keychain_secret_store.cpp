/*
 * Reads, writes and deletes text secrets through QtKeychain, with a new job for each request. The
 * public methods set up their job and hand it to runJob, which starts it, awaits its end within
 * the limit and returns its error code. A timeout throws TimeoutFailure; an error the method does
 * not accept throws StateFailure.
 */
#include "keychain_secret_store.h"

#include "carvela/build_settings.h"
#include "core/platform/failure.h"

#include <qt6keychain/keychain.h>
#include <QCoro/QCoroSignal>
#include <QPointer>

namespace carvela::host {

namespace {

// The demo build keeps its own entries, apart from a real installation's.
const QString kService = QString::fromUtf8(carvela::build::storeName);

// Starts the job and waits for it within the limit; the job deletes itself.
QCoro::Task<QKeychain::Error> runJob(QKeychain::Job* job, std::chrono::milliseconds limit) {
    job->setAutoDelete(true);
    // The job can delete itself while this coroutine is suspended, so the timeout branch tests
    // this guard, not the raw pointer.
    QPointer<QKeychain::Job> guard(job);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, limit);
    if (!finished) {
        if (guard) {
            // A late answer must not touch anything: let the job end on its own.
            QObject::disconnect(guard, nullptr, nullptr, nullptr);
        }
        throw TimeoutFailure(QStringLiteral("The secret store did not answer in time."));
    }
    co_return (*finished)->error();
}

[[noreturn]] void fail(const QString& what) {
    throw StateFailure(QStringLiteral("The secret store failed: %1").arg(what));
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(std::chrono::milliseconds limit) : m_limit(limit) {}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    QPointer<QKeychain::ReadPasswordJob> guard(job);
    const QKeychain::Error error = co_await runJob(job, m_limit);
    // A key that was never stored is an ordinary answer, not a failure: the caller gets an empty
    // optional.
    if (error == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    // The text and the error string live in the job, so both are read through the guard; a job
    // already gone is reported as no answer.
    if (error != QKeychain::NoError || !guard) {
        fail(guard ? guard->errorString() : QStringLiteral("no answer"));
    }
    co_return guard->textData();
}

QCoro::Task<void> KeychainSecretStore::write(QString key, QString value) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(value);
    QPointer<QKeychain::Job> guard(job);
    if (co_await runJob(job, m_limit) != QKeychain::NoError) {
        fail(guard ? guard->errorString() : QStringLiteral("no answer"));
    }
}

QCoro::Task<void> KeychainSecretStore::remove(QString key) {
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    QPointer<QKeychain::Job> guard(job);
    const QKeychain::Error error = co_await runJob(job, m_limit);
    // Removing a missing key succeeds, so a second remove() of the same key does not throw.
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
        fail(guard ? guard->errorString() : QStringLiteral("no answer"));
    }
}

}  // namespace carvela::host
