/*
 * Drives the whole application through its login screen and back, once with typed credentials and
 * once with the test login button. The server is started before the first test and its service
 * address is kept as the endpoint expected after signing out. Both tests end in the same sign-out
 * helper, which checks that the test session leaves nothing behind.
 */
#include "backoffice_fixture.h"

#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/root/app.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_frame_integration {

using namespace carvela;
using namespace carvela::test;

// Signing in and out through the real screens, against the stand-in back office.
class TestFrameIntegration : public StandInTest {
    Q_OBJECT
private:
    QString m_configured;

    // Looks the button up by its base class, so push buttons and tool buttons both work, and
    // reports a missing one by name before it is used.
    static void click(QWidget* root, const char* name) {
        auto* button = root->findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
    }

    // Needs a signed-in app, since the click goes to the shell. The endpoint may change only after
    // the login screen is back, so it is polled too.
    void signOut(App& app) {
        click(app.shell(), "menu-logout");
        QTRY_VERIFY_WITH_TIMEOUT(app.loginScreen() != nullptr, 30000);
        // Loading the settings again publishes the configured endpoint.
        QTRY_COMPARE_WITH_TIMEOUT(ApiEndpoint::current().text(), m_configured, 30000);
        QVERIFY(!testMode());
        QVERIFY(!app.ribbonVisible());
    }

private slots:
    // Qt Test runs this once before the tests. The address is read only after the server is known
    // to be running.
    void initTestCase() {
        m_server = startStandIn(m_fake);
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        m_configured = m_server->url("/service.asmx").toString();
    }

    void signInWithTheDemoUserAndOut() {
        App app;
        app.resize(1280, 720);
        app.show();
        QTRY_VERIFY(app.loginScreen() != nullptr);
        // The spaces around the address are deliberate: the session and the stored user name must
        // both hold it without them.
        QTest::keyClicks(app.loginScreen()->findChild<QLineEdit*>("login-user"),
                         " ana.silva@cliente.example ");
        QTest::keyClicks(app.loginScreen()->findChild<QLineEdit*>("login-password"),
                         "Carvela#2026");
        click(app.loginScreen(), "login-go");
        QTRY_VERIFY_WITH_TIMEOUT(app.shell() != nullptr, 30000);
        QCOMPARE(app.state().session->value("Email"), QStringLiteral("ana.silva@cliente.example"));
        QCOMPARE(app.state().session->value("Lingua"), QStringLiteral("PT"));
        // The user name goes to the settings and the password to the separate secret store, so
        // each is checked in its own fake.
        QCOMPARE(m_fake.settings->values.value("user").toString(),
                 QStringLiteral("ana.silva@cliente.example"));
        QCOMPARE(m_fake.secrets->values.value("carvela.password"), QStringLiteral("Carvela#2026"));
        QVERIFY(!app.ribbonVisible());
        signOut(app);
    }

    void testButtonOpensTheTestSessionAndSignOutRestoresTheEndpoint() {
        App app;
        app.resize(1280, 720);
        app.show();
        QTRY_VERIFY(app.loginScreen() != nullptr);
        // No credentials are typed here; the button alone must open the session.
        click(app.loginScreen(), "test-login");
        QTRY_VERIFY_WITH_TIMEOUT(app.shell() != nullptr, 30000);
        QVERIFY(testMode());
        // The endpoint has to differ during the test session for the sign-out check to mean
        // something: it moves to the test endpoint here and must return to the configured one.
        QCOMPARE(ApiEndpoint::current().text(), ApiEndpoint::testEndpoint().toString());
        QCOMPARE(app.state().session->value("Test"), QStringLiteral("1"));
        QVERIFY(app.ribbonVisible());
        signOut(app);
    }
};

CARVELA_TEST_MAIN(TestFrameIntegration)
}  // namespace tst_frame_integration
#include "tst_frame_integration.moc"
