#include "carvela/build_settings.h"
#include "core/platform/first_frame.h"
#include "core/platform/platform.h"
#include "core/settings/config.h"
#include "entry/engine.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/navigator.h"
#include "ui/kit/unsent_input.h"
#include "ui/root/app.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace tst_engine {

using namespace carvela;

namespace {

// A control that holds input the user has not sent.
class Typed : public QWidget, public UnsentInput {
public:
    using QWidget::QWidget;
    Unsent unsentInput() const override { return Unsent::Typed; }
};

}  // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theFirstScreenReadsTheRegisteredFacilities() {
        // The remembered user lives in the desktop settings store, which the
        // engine registers before the entry point builds the first screen.
        Platform::reset();
        QSettings(QStringLiteral("Carvela"), QString::fromUtf8(build::storeName))
            .setValue(QString::fromLatin1(keys::user), QStringLiteral("ana@cliente.example"));
        const carvela::EngineApi* api = carvela_engine_api();
        const EngineProject project{};
        Engine* engine = api->createEngine(&project);
        QWidget* view = api->createView(engine, 480, 760);
        api->registerPlugin(engine, kSecretStorePlugin, new test::MemorySecretStore);
        api->registerPlugin(engine, kBiometricPlugin, new test::ScriptedBiometrics);
        api->registerPlugin(engine, kUrlLauncherPlugin, new test::RecordingUrlLauncher);
        view->show();
        QLineEdit* user = nullptr;
        QTRY_VERIFY((user = view->findChild<QLineEdit*>("login-user")));
        QTRY_COMPARE(user->text(), QStringLiteral("ana@cliente.example"));
        api->destroyEngine(engine);
        QSettings(QStringLiteral("Carvela"), QString::fromUtf8(build::storeName)).clear();
    }

    void theFingerprintServiceWaitsForTheFirstPaint() {
        Platform::reset();
        const carvela::EngineApi* api = carvela_engine_api();
        const EngineProject project{};
        Engine* engine = api->createEngine(&project);
        QWidget* view = api->createView(engine, 480, 760);
        auto* biometrics = new test::ScriptedBiometrics;
        api->registerPlugin(engine, kSecretStorePlugin, new test::MemorySecretStore);
        api->registerPlugin(engine, kBiometricPlugin, biometrics);
        api->registerPlugin(engine, kUrlLauncherPlugin, new test::RecordingUrlLauncher);
        // Built but not drawn: the view is not shown yet.
        QTRY_VERIFY(view->findChild<QLineEdit*>("login-user"));
        QTest::qWait(50);
        QVERIFY(FirstFrame::pending());
        QCOMPARE(biometrics->checks, 0);
        view->show();
        // Sooner than the engine's latest wait for a frame (2 s from the start).
        QTRY_VERIFY_WITH_TIMEOUT(biometrics->checks == 1, 1500);
        QVERIFY(!FirstFrame::pending());
        api->destroyEngine(engine);
    }

    // The window's close is offered to the app first: with something unsent
    // on a page it is refused while the user is asked, then the app closes
    // the window itself on discard.
    void closingTheWindowAsksAboutUnsentInput() {
        Platform::reset();
        const carvela::EngineApi* api = carvela_engine_api();
        const EngineProject project{};
        Engine* engine = api->createEngine(&project);
        QWidget* view = api->createView(engine, 480, 760);
        api->registerPlugin(engine, kSecretStorePlugin, new test::MemorySecretStore);
        api->registerPlugin(engine, kBiometricPlugin, new test::ScriptedBiometrics);
        api->registerPlugin(engine, kUrlLauncherPlugin, new test::RecordingUrlLauncher);
        view->show();
        QTRY_VERIFY(engine->app() && engine->app()->loginScreen());
        int asked = 0;
        bool discard = false;
        engine->app()->navigator()->setLeaveQuestion(
            [&asked, &discard](QWidget*, Unsent, QString) -> QCoro::Task<bool> {
                ++asked;
                co_return discard;
            });
        QCloseEvent clean;
        QVERIFY(!api->handleTopLevelEvent(engine, &clean));
        QCOMPARE(asked, 0);

        auto* typed = new Typed(engine->app()->loginScreen());
        QCloseEvent refused;
        QVERIFY(api->handleTopLevelEvent(engine, &refused));
        QVERIFY(!refused.isAccepted());
        QCOMPARE(asked, 1);
        QVERIFY(view->isVisible());
        discard = true;
        QCloseEvent again;
        QVERIFY(api->handleTopLevelEvent(engine, &again));
        QCOMPARE(asked, 2);
        QTRY_VERIFY(!view->isVisible());  // the app closed its window
        QCloseEvent confirmed;
        QVERIFY(!api->handleTopLevelEvent(engine, &confirmed));
        delete typed;
        api->destroyEngine(engine);
    }

    void anEngineGoneBeforeItsFirstFrameEndsTheWait() {
        Platform::reset();
        const carvela::EngineApi* api = carvela_engine_api();
        const EngineProject project{};
        Engine* engine = api->createEngine(&project);
        QWidget* view = api->createView(engine, 480, 760);
        auto* biometrics = new test::ScriptedBiometrics;
        api->registerPlugin(engine, kSecretStorePlugin, new test::MemorySecretStore);
        api->registerPlugin(engine, kBiometricPlugin, biometrics);
        api->registerPlugin(engine, kUrlLauncherPlugin, new test::RecordingUrlLauncher);
        QTRY_VERIFY(view->findChild<QLineEdit*>("login-user"));
        QVERIFY(FirstFrame::pending());
        // The screen waiting at the gate goes with the engine and asks nothing.
        api->destroyEngine(engine);
        QVERIFY(!FirstFrame::pending());
        QTest::qWait(20);
        QCOMPARE(biometrics->checks, 0);
    }
};

CARVELA_TEST_MAIN(TestEngine)
}  // namespace tst_engine
#include "tst_engine.moc"
