#include "blocking_biometrics.h"

#include "core/platform/failure.h"

#include <QCoro/QCoroSignal>
#include <QThread>
#include <memory>

namespace carvela::host {

namespace {

// Passes a thread's end to the loop that waits for it. Being queued, the
// signal arrives only once the waiter is listening, however fast the call was.
class ThreadEnd : public QObject {
    Q_OBJECT
signals:
    void reached();
};

// Runs call() on a new thread and waits for it without blocking the caller's
// loop. The thread deletes itself when done, so a caller that goes away while
// the system's prompt is still open leaves nothing behind.
template <typename Result>
QCoro::Task<Result> offThread(std::function<Result()> call) {
    auto result = std::make_shared<Result>();
    QThread* thread = QThread::create([call = std::move(call), result] { *result = call(); });
    ThreadEnd end;
    QObject::connect(thread, &QThread::finished, &end, &ThreadEnd::reached, Qt::QueuedConnection);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    co_await qCoro(&end, &ThreadEnd::reached);
    co_return *result;
}

}  // namespace

BlockingBiometrics::BlockingBiometrics(Calls calls) : m_calls(std::move(calls)) {}

QCoro::Task<bool> BlockingBiometrics::isSupported() {
    co_return co_await offThread<bool>(m_calls.available);
}

QCoro::Task<bool> BlockingBiometrics::authenticate(QString reason) {
    const Verdict verdict =
        co_await offThread<Verdict>([verify = m_calls.verify, reason] { return verify(reason); });
    if (verdict == Verdict::Unavailable) {
        throw StateFailure(QStringLiteral("Biometric verification is not available."));
    }
    co_return verdict == Verdict::Verified;
}

}  // namespace carvela::host

#include "blocking_biometrics.moc"
