#include "core/platform/failure.h"
#include "core/platform/platform.h"
#include "support/async.h"
#include "support/fake_platform.h"

#include <QTest>

using namespace carvela;

namespace {
QStringList g_debug;
void collect(QtMsgType, const QMessageLogContext&, const QString& message) { g_debug << message; }
}  // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void init() { Platform::reset(); }

    void missingNativeFacilitiesAreReportedAndTheRestRegisters() {
        g_debug.clear();
        auto previous = qInstallMessageHandler(collect);
        NativeFacilities natives;
        natives.biometrics = std::make_unique<test::ScriptedBiometrics>();
        natives.clipboard = std::make_unique<test::RecordingClipboard>();
        const QStringList failed = registerDesktopFacilities(std::move(natives));
        qInstallMessageHandler(previous);

        QCOMPARE(failed, QStringList({"secret store", "URL launcher"}));
        QCOMPARE(g_debug.size(), 2);
        QVERIFY(g_debug[0].contains("secret store"));
        QVERIFY(g_debug[0].contains("may not function as expected"));
        // The facilities after a failed one are registered all the same.
        QCOMPARE(test::await(Platform::versionInfo().version()), QStringLiteral("1.0.29"));
        QCOMPARE(test::await(Platform::versionInfo().buildNumber()), QStringLiteral("30"));
        QVERIFY(test::await(Platform::biometrics().isSupported()));
    }

    void anUnregisteredFacilityFailsInsteadOfCrashing() {
        QVERIFY_THROWS_EXCEPTION(StateFailure, test::await(Platform::secretStore().read("k")));
        QVERIFY_THROWS_EXCEPTION(StateFailure, test::await(Platform::urlLauncher().open(QUrl("https://x.example"))));
        QVERIFY(!test::await(Platform::biometrics().isSupported()));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
