/*
 * Checks the platform layer through the process-wide Platform registry, the TLS settings made per
 * URL, and a secret store wrapped with a time limit. Test doubles take the place of native
 * facilities, and asynchronous calls are driven to their result with test::await. The registry is
 * shared by the whole process, so it is reset before each test function; the last test depends on
 * finding nothing registered. The TLS test compares loopback and other hosts before and after an
 * extra authority is added, and the secret store test measures real time.
 */
#include "core/platform/bounded_secret_store.h"
#include "core/platform/failure.h"
#include "core/platform/platform.h"
#include "core/platform/tls.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

namespace tst_platform {

using namespace carvela;

namespace {
// A self-signed CA certificate that signs nothing; only its presence is checked.
const char kTestAuthority[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBizCCATGgAwIBAgIURey1QNcDCdJl7jYiGRwREMRfF+8wCgYIKoZIzj0EAwIw\n"
    "GjEYMBYGA1UEAwwPQ2FydmVsYSB0ZXN0IENBMCAXDTI2MTIxNDA5MDgxMloYDzIx\n"
    "MjYxMTIwMDkwODEyWjAaMRgwFgYDVQQDDA9DYXJ2ZWxhIHRlc3QgQ0EwWTATBgcq\n"
    "hkjOPQIBBggqhkjOPQMBBwNCAARKPzIIVNYTyvOq7STQgw48lIxCOtwkXJfJPwwm\n"
    "+QWBlVdLiawG9e9v9Wacw1mmsCPYtsLXA7/ZP7JYKaVO5WSno1MwUTAdBgNVHQ4E\n"
    "FgQUwXOfXiglHy+ZjUklregclSbGQawwHwYDVR0jBBgwFoAUwXOfXiglHy+ZjUkl\n"
    "regclSbGQawwDwYDVR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiBxO8VS\n"
    "nRRCSSslbY+sR8HFtsgY8BfGKd09RytRvCc14QIhAIRroTSPSgkuTTNz4GvPnS0Q\n"
    "AC5xcnz+hQHIysYCvlwC\n"
    "-----END CERTIFICATE-----\n";

// A Qt message handler is a plain function pointer and can't capture, so the messages go into a
// global list that the test has to clear first.
QStringList g_debug;
// Drops the message type, so a count of g_debug covers messages of every level and not just
// warnings.
void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_debug << message;
}
}  // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function, so facilities registered by one test don't
    // reach the next.
    void init() { Platform::reset(); }

    void missingNativeFacilitiesAreReportedAndTheRestRegisters() {
        g_debug.clear();
        // The handler is put back before the first check, because a failing QCOMPARE returns from
        // the function at once and would leave collect installed for the tests that follow.
        auto previous = qInstallMessageHandler(collect);
        NativeFacilities natives;
        natives.biometrics = std::make_unique<test::ScriptedBiometrics>();
        natives.clipboard = std::make_unique<test::RecordingClipboard>();
        natives.notifier = std::make_unique<test::RecordingNotifier>();
        const QStringList failed = registerDesktopFacilities(std::move(natives));
        qInstallMessageHandler(previous);

        // The secret store and the URL launcher are the two left unset in natives. Each gives one
        // entry here, in this order, and one message in the log.
        QCOMPARE(failed, QStringList({"secret store", "URL launcher"}));
        QCOMPARE(g_debug.size(), 2);
        QVERIFY(g_debug[0].contains("secret store"));
        QVERIFY(g_debug[0].contains("may not function as expected"));
        // The facilities after a failed one are registered all the same.
        QCOMPARE(test::await(Platform::versionInfo().version()), QStringLiteral("1.0.29"));
        QCOMPARE(test::await(Platform::versionInfo().buildNumber()), QStringLiteral("30"));
        QVERIFY(test::await(Platform::biometrics().isSupported()));
    }

    void theExtraAuthorityIsTrustedForLoopbackHostsOnly() {
        QTemporaryDir dir;
        QFile file(dir.filePath("ca.pem"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kTestAuthority);
        file.close();
        // Looks for the test authority by its common name in the configuration made for one URL.
        // value(0) yields an empty string for a certificate without a common name, so such a
        // certificate simply doesn't match.
        const auto trusts = [](const char* url) {
            for (const auto& certificate : tlsConfigurationFor(QUrl(url)).caCertificates()) {
                if (certificate.subjectInfo(QSslCertificate::CommonName).value(0) ==
                    "Carvela test CA") {
                    return true;
                }
            }
            return false;
        };
        // Asked once before the authority is added, so that the positive answers below can be put
        // down to that call.
        QVERIFY(!trusts("https://localhost:47443/service.asmx"));
        QVERIFY(trustCertificateAuthorityForLoopback(file.fileName()));
        QVERIFY(trusts("https://localhost:47443/service.asmx"));
        QVERIFY(trusts("https://127.0.0.1/service.asmx"));
        QVERIFY(trusts("https://127.8.9.1/service.asmx"));
        QVERIFY(trusts("https://[::1]/service.asmx"));
        QVERIFY(!trusts("https://backoffice.carvela-freight.example/service.asmx"));
        // This host merely begins with "localhost"; a comparison by prefix would let it through.
        QVERIFY(!trusts("https://localhost.example/service.asmx"));
        QVERIFY(!trusts("https://10.0.0.1/service.asmx"));
        // The process-wide default must stay without the authority, or connections that don't use
        // tlsConfigurationFor would accept it too.
        QVERIFY(!QSslConfiguration::defaultConfiguration().caCertificates().contains(
            QSslCertificate::fromData(kTestAuthority).value(0)));
    }

    // A keyring that waits on a prompt nobody sees, one that refuses, one that
    // answers: only the first runs into the limit, and it still ends later.
    void secretStoreJobsAnswerInTime() {
        class SlowStore final : public SecretStore {
        public:
            QCoro::Task<std::optional<QString>> read(QString key) override {
                co_await later();
                // Refuses after the wait, so the exception travels through the awaited task as a
                // late answer from a real keyring would.
                if (refuse) {
                    throw StateFailure(QStringLiteral("The keyring is locked."));
                }
                co_return key + QStringLiteral("!");
            }
            QCoro::Task<void> write(QString, QString) override {
                co_await later();
                // Counted after the wait, so written tells a job that has finished from one that
                // is still sleeping.
                ++written;
            }
            QCoro::Task<void> remove(QString) override { co_return; }
            QCoro::Task<void> later() { co_await QCoro::sleepFor(delay); }
            std::chrono::milliseconds delay{0};
            bool refuse = false;
            int written = 0;
        };
        auto owned = std::make_unique<SlowStore>();
        // Ownership moves into bounded on the next line; this pointer is kept to change the
        // store's behaviour between calls and is valid only while bounded holds the store.
        SlowStore* store = owned.get();
        BoundedSecretStore bounded(std::move(owned), std::chrono::milliseconds(200));

        QCOMPARE(test::await(bounded.read("key")), std::optional<QString>("key!"));
        store->refuse = true;
        QVERIFY_THROWS_EXCEPTION(StateFailure, test::await(bounded.read("key")));

        store->refuse = false;
        // 600 ms is three times the limit of 200 ms, which leaves room to tell a timeout from the
        // job's own end even on a slow machine.
        store->delay = std::chrono::milliseconds(600);
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(TimeoutFailure, test::await(bounded.write("key", "value")));
        // Less than 600 ms means that the limit ended the call, not the write. The write is then
        // still asleep, so the counter must be 0.
        QVERIFY(clock.elapsed() < 600);
        QCOMPARE(store->written, 0);
        // QTRY_COMPARE keeps the event loop running while it waits, which the sleeping write needs
        // in order to resume.
        QTRY_COMPARE(store->written, 1);  // the job behind ran to its end
    }

    void anUnregisteredFacilityFailsInsteadOfCrashing() {
        QVERIFY_THROWS_EXCEPTION(StateFailure, test::await(Platform::secretStore().read("k")));
        QVERIFY_THROWS_EXCEPTION(
            StateFailure, test::await(Platform::urlLauncher().open(QUrl("https://x.example"))));
        // Biometrics without a registration answer "not supported" instead of throwing, unlike the
        // two facilities above.
        QVERIFY(!test::await(Platform::biometrics().isSupported()));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestPlatform)
}  // namespace tst_platform
#include "tst_platform.moc"
