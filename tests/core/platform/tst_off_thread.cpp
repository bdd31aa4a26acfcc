/*
 * Runs small coroutines that hand work to offThread and co_await it, then checks where and how
 * they came back. The work has to run on another thread, the coroutine has to go on in the thread
 * that awaited, and a result or an exception has to cross between the two. The test slots drive
 * the coroutines to their end with await.
 */
#include "core/platform/off_thread.h"
#include "support/async.h"
#include "support/test_main.h"

#include <QTest>
#include <QThread>
#include <memory>
#include <stdexcept>

namespace tst_off_thread {

using namespace carvela;
using carvela::test::await;

namespace {

// The work's thread and the thread the coroutine went on in.
struct Threads {
    QThread* work = nullptr;
    QThread* resumed = nullptr;
    int value = 0;
};

QCoro::Task<Threads> runAndNote() {
    Threads seen;
    // Captured by reference: seen sits in the coroutine frame, which outlives the work because the
    // co_await below waits for it.
    auto running = offThread([&seen] {
        seen.work = QThread::currentThread();
        return 42;
    });
    seen.value = co_await std::move(running);
    seen.resumed = QThread::currentThread();
    co_return seen;
}

QCoro::Task<int> throwing() {
    auto running = offThread([]() -> int { throw std::range_error("out of range"); });
    co_return co_await std::move(running);
}

// A unique_ptr cannot be copied, so this builds only if the result is moved at every step.
QCoro::Task<std::unique_ptr<QString>> moveOnly() {
    auto running = offThread([] { return std::make_unique<QString>(QStringLiteral("kept")); });
    co_return co_await std::move(running);
}

}  // namespace

class TestOffThread : public QObject {
    Q_OBJECT
private slots:
    void theWorkRunsElsewhereAndTheCallerGoesOnAtHome() {
        const Threads seen = await(runAndNote());
        QCOMPARE(seen.value, 42);
        QVERIFY(seen.work != nullptr);
        QVERIFY(seen.work != QThread::currentThread());
        QCOMPARE(seen.resumed, QThread::currentThread());
    }

    void whatTheWorkThrowsReachesTheCaller() {
        try {
            await(throwing());
            QFAIL("no failure");
        } catch (const std::range_error& e) {
            QCOMPARE(QByteArray(e.what()), QByteArray("out of range"));
        }
    }

    void aValueThatCanOnlyMoveComesBack() {
        const std::unique_ptr<QString> value = await(moveOnly());
        QVERIFY(value);
        QCOMPARE(*value, QStringLiteral("kept"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestOffThread)
}  // namespace tst_off_thread
#include "tst_off_thread.moc"
