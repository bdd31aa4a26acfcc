/*
 * Drives BlockingBiometrics with lambdas in place of the system's calls: one says whether
 * biometrics are supported, the other blocks and returns a Verdict. The tests check the thread
 * that the blocking call runs on, how each verdict reaches the awaiting caller, and what happens
 * when both the question and the object go before the answer. A semaphore plays the user: the call
 * waits on it until the test releases it.
 */
#include "native/blocking_biometrics.h"
#include "support/async.h"
#include "support/test_main.h"

#include "core/platform/failure.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace tst_host_biometrics {

using namespace carvela;
using namespace carvela::host;

class TestHostBiometrics : public QObject {
    Q_OBJECT
private slots:
    // The system's prompt blocks its caller until the user answers: the window's
    // loop must keep running meanwhile. Here the answer comes from a timer on that
    // loop, so a call made on the loop's own thread would never return.
    void theBlockingCallRunsOffTheWindowsThread() {
        QSemaphore answered;
        // Written on the thread that runs the prompt and read here, hence atomic.
        std::atomic<QThread*> caller = nullptr;
        BlockingBiometrics biometrics({[] { return true; },
                                       [&](const QString&) {
                                           caller = QThread::currentThread();
                                           answered.acquire();
                                           return Verdict::Verified;
                                       }});
        // Must be armed before the await, because this function gets no further until the answer
        // has come.
        QTimer::singleShot(50, [&answered] { answered.release(); });
        QVERIFY(test::await(biometrics.authenticate(QStringLiteral("Sign in"))));
        QVERIFY(caller.load() != nullptr);
        QVERIFY(caller.load() != QThread::currentThread());
    }

    void verdictsBecomeTheLoginScreensOutcomes_data() {
        QTest::addColumn<int>("verdict");
        QTest::addColumn<bool>("signsIn");
        QTest::addColumn<bool>("fails");
        QTest::newRow("verified") << int(Verdict::Verified) << true << false;
        QTest::newRow("cancelled or not recognised: no message")
            << int(Verdict::Declined) << false << false;
        QTest::newRow("no device, not set up, policy: a failure")
            << int(Verdict::Unavailable) << false << true;
    }
    void verdictsBecomeTheLoginScreensOutcomes() {
        QFETCH(int, verdict);
        QFETCH(bool, signsIn);
        QFETCH(bool, fails);
        QString asked;
        // Support is reported as false in all three rows, yet the reason must still arrive:
        // authenticate asks without consulting the other call.
        BlockingBiometrics biometrics({[] { return false; },
                                       [&](const QString& reason) {
                                           asked = reason;
                                           return Verdict(verdict);
                                       }});
        QCOMPARE(test::await(biometrics.isSupported()), false);
        try {
            // An Unavailable verdict throws out of the await, so the comparison is skipped and the
            // catch block decides. The other two verdicts return a bool and must then find fails
            // unset.
            QCOMPARE(test::await(biometrics.authenticate(QStringLiteral("Sign in to Carvela"))),
                     signsIn);
            QVERIFY(!fails);
        } catch (const StateFailure&) {
            QVERIFY(fails);
        }
        QCOMPARE(asked, QStringLiteral("Sign in to Carvela"));
    }

    // The Login screen may go while the prompt is open: its question is dropped,
    // and the answer that comes later touches nothing.
    void aQuestionDroppedWhileThePromptIsOpenLeavesNothingBehind() {
        // This and the flag below are captured by reference, so they have to outlive the blocked
        // call. The wait for returned at the end keeps them alive until the lambda has used both.
        QSemaphore answered;
        std::atomic<bool> returned = false;
        auto biometrics = std::make_unique<BlockingBiometrics>(
            BlockingBiometrics::Calls{[] { return true; },
                                      [&](const QString&) {
                                          answered.acquire();
                                          returned = true;
                                          return Verdict::Verified;
                                      }});
        {
            auto question = biometrics->authenticate(QStringLiteral("Sign in"));
            // Gives the loop a turn while the question is still pending, before the scope ends and
            // drops it.
            QCoreApplication::processEvents();
        }
        // The object goes first and the answer is released second; the other order would not test
        // a late answer.
        biometrics.reset();
        answered.release();
        QTRY_VERIFY(returned.load());
        // Runs outstanding deleteLater deletions now, so that a fault in them shows up inside this
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

CARVELA_TEST_GUILESS_MAIN(TestHostBiometrics)
}  // namespace tst_host_biometrics
#include "tst_host_biometrics.moc"
