/*
 * Drives the root widget through sign-in, sign-out, language changes and test starts, and checks
 * which screen it shows, with what arguments, and which endpoint is current afterwards. makeApp
 * gives the App a factory that counts and records the screens it builds, and keeps a plain pointer
 * to that factory for the test to read. The fake settings, the current endpoint and the test mode
 * outlive a single App, so init sets them up before each test and cleanup resets them after it.
 * Tests about slow storage set a write delay, wait for the counted writes and then give the load a
 * little more time.
 */
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/stand_in_screens.h"
#include "support/test_main.h"
#include "ui/kit/navigator.h"
#include "ui/root/app.h"

#include <QTest>

namespace tst_app {

using namespace carvela;
using namespace carvela::test;

namespace {

// A Shell that shows a given section.
class SectionShell : public StandInShell {
public:
    SectionShell(const ShellArgs& args, Section shown, QWidget* parent)
        : StandInShell(args, parent), m_shown(shown) {}
    Section section() const override { return m_shown; }

private:
    Section m_shown;
};

// Counts the screens the root makes, so tests can tell "updated" from "made afresh".
class CountingFactory : public StandInScreenFactory {
public:
    // The arguments are copied, so a test can still read what the last screen was given after that
    // screen has been replaced.
    LoginScreenBase* createLogin(const LoginArgs& args, QWidget* parent) override {
        ++logins;
        lastLogin = args;
        return StandInScreenFactory::createLogin(args, parent);
    }
    // Builds a SectionShell instead of calling the base class, so that the Shell can report a
    // section chosen by the test. The value of shown is read here: set it before onLogin, because
    // a later change does not reach a Shell that already exists.
    ShellBase* createShell(const ShellArgs& args, QWidget* parent) override {
        ++shells;
        lastShell = args;
        return new SectionShell(args, shown, parent);
    }
    int logins = 0;
    int shells = 0;
    LoginArgs lastLogin;
    ShellArgs lastShell;
    Section shown = Section::Menu;  // the section each Shell says it shows
};

// A null argument leaves the Test entry out, while an empty string adds one with an empty value.
// The ribbon test relies on these being two different sessions.
Session signedIn(const QString& test = QString()) {
    QList<Session::Entry> entries{{"Sessao", "0F8FAD5B-D9CB-469F-A165-70867728950E"},
                                  {"Entity", "12"},
                                  {"Name", "Transportes Lda"},
                                  {"Lingua", "PT"}};
    if (!test.isNull()) {
        entries << Session::Entry{"Test", test};
    }
    return Session(entries);
}

// init stores this as the api setting, so comparing the current endpoint with it tells whether the
// configured endpoint is in force.
const QString kConfigured = QStringLiteral("https://configured.example/service.asmx");

}  // namespace

class TestApp : public QObject {
    Q_OBJECT
private:
    FakePlatform m_fake{};
    // Points into the App made last by makeApp, which has taken over the factory. It must not be
    // read once that App is destroyed.
    CountingFactory* m_factory = nullptr;

    std::unique_ptr<App> makeApp() {
        auto factory = std::make_unique<CountingFactory>();
        // The pointer has to be taken before the move, which leaves the local unique_ptr empty.
        m_factory = factory.get();
        return std::make_unique<App>(std::move(factory));
    }

private slots:
    void init() {
        m_fake = FakePlatform::install();
        resetProcessState();
        // Assigning the whole map leaves exactly these two keys; a test that needs another
        // endpoint overwrites api before it makes its App.
        m_fake.settings->values = {{"api", kConfigured}, {"lang", "de-DE"}};
    }
    void cleanup() { resetProcessState(); }

    // Nothing here waits, so with no write delay the stored language and endpoint must be in place
    // when the constructor returns.
    void startsSignedOutWithTheStoredLanguage() {
        auto app = makeApp();
        QVERIFY(app->loginScreen());
        QVERIFY(!app->shell());
        QCOMPARE(app->state().language, QStringLiteral("de-DE"));
        QCOMPARE(ApiEndpoint::current().text(), kConfigured);
        // The key is the endpoint text, a colon and the test counter, so a root that has started
        // no test ends in 0.
        QVERIFY(app->loginKey().endsWith(QLatin1String(":0")));
        QCOMPARE(app->locale().name(), QStringLiteral("de_DE"));
    }

    void languageChosenBeforeTheSettingsLoadWins() {
        // A legacy endpoint makes loading write, and the writes take a while.
        m_fake.settings->values.insert("api", ApiEndpoint::testEndpoint().toString());
        m_fake.settings->writeDelayMs = 20;
        auto app = makeApp();
        app->changeLanguage(QStringLiteral("fr-FR"));
        QTRY_COMPARE(m_fake.settings->writes.size(), 2);
        // A write is counted before the load that made it has necessarily finished. Without this
        // pause the check could pass before the load had its chance to put de-DE back.
        QTest::qWait(50);
        QCOMPARE(app->state().language, QStringLiteral("fr-FR"));
    }

    void languageChangeOnTheLoginScreenKeepsTheScreen() {
        auto app = makeApp();
        LoginScreenBase* before = app->loginScreen();
        app->changeLanguage(QStringLiteral("en-GB"));
        // The same pointer means the screen was updated in place, so whatever the user had typed
        // need not be lost.
        QCOMPARE(app->loginScreen(), before);
        QCOMPARE(static_cast<StandInLogin*>(before)->args().language, QStringLiteral("en-GB"));
        QCOMPARE(app->locale().name(), QStringLiteral("en_GB"));
    }

    void signInShowsTheShellAndEndpointChangeReturnsToAFreshLogin() {
        auto app = makeApp();
        // Taken after construction, so the test checks one additional login screen and does not
        // depend on how many the start itself made.
        const int logins = m_factory->logins;
        app->onLogin(signedIn());
        QVERIFY(app->shell());
        QVERIFY(!app->loginScreen());
        // The root has to react within this call: the checks below follow without running the
        // event loop.
        ApiEndpoint::current().set(QUrl(QStringLiteral("https://other.example/service.asmx")));
        QVERIFY(!app->state().session);
        QVERIFY(app->loginScreen());
        QCOMPARE(m_factory->logins, logins + 1);
    }

    void signingInAgainKeepsTheUserNameAndReturnsToTheSection() {
        auto app = makeApp();
        m_factory->shown = Section::Statement;
        // The Email entry is what comes back as the user name on the next login screen.
        app->onLogin(signedIn().with("Email", "ana.silva@cliente.example"));
        app->signInAgain();
        QVERIFY(!app->state().session);
        QVERIFY(app->loginScreen());
        QCOMPARE(m_factory->lastLogin.user, QStringLiteral("ana.silva@cliente.example"));
        QVERIFY(!m_factory->lastLogin.autoTest);
        app->onLogin(signedIn());
        QCOMPARE(m_factory->lastShell.section, Section::Statement);

        // Signed out and in again, the Shell starts at the menu with the stored name.
        await(app->logout());
        QCOMPARE(m_factory->lastLogin.user, QString());
        app->onLogin(signedIn());
        // The factory still reports Statement for every Shell, so Menu here shows that logout
        // dropped the remembered section.
        QCOMPARE(m_factory->lastShell.section, Section::Menu);

        // A test session opens the test session again.
        app->onLogin(signedIn("1"));
        app->signInAgain();
        QVERIFY(m_factory->lastLogin.autoTest);
    }

    void languageChangeWhileSignedInReplacesOnlyLingua() {
        auto app = makeApp();
        app->onLogin(signedIn());
        ShellBase* shell = app->shell();
        app->changeLanguage(QStringLiteral("en-GB"));
        QCOMPARE(app->shell(), shell);
        // The tag en-GB becomes the session code GB. Comparing whole sessions also proves that the
        // other entries kept their values.
        const Session expected = signedIn().with("Lingua", "GB");
        QCOMPARE(*app->state().session, expected);
        QCOMPARE(static_cast<StandInShell*>(shell)->session(), expected);
        QCOMPARE(m_factory->shells, 1);
    }

    // The counter goes 0, 1, 2 with the two starts and back to 0 on sign-in. As it is part of the
    // login key, a second start gives a new key even though the endpoint stays the same.
    void testStartsCountAndChangeTheLoginKey() {
        auto app = makeApp();
        QVERIFY(!m_factory->lastLogin.autoTest);
        app->startTest();
        QVERIFY(testMode());
        QCOMPARE(ApiEndpoint::current().text(), ApiEndpoint::testEndpoint().toString());
        QCOMPARE(app->state().testCounter, 1);
        QCOMPARE(m_factory->lastLogin.key, ApiEndpoint::testEndpoint().toString() + ":1");
        QVERIFY(m_factory->lastLogin.autoTest);
        // A failed test sign-in leaves the screen; starting again makes another one.
        const int logins = m_factory->logins;
        app->startTest();
        QCOMPARE(app->state().testCounter, 2);
        QCOMPARE(m_factory->logins, logins + 1);
        QVERIFY(m_factory->lastLogin.key.endsWith(QLatin1String(":2")));
        app->onLogin(signedIn("1"));
        QCOMPARE(app->state().testCounter, 0);
    }

    void signOutAfterATestSessionRestoresTheConfiguredEndpoint() {
        auto app = makeApp();
        app->startTest();
        app->onLogin(signedIn("1"));
        await(app->logout());
        QVERIFY(!testMode());
        QVERIFY(!app->state().session);
        QCOMPARE(ApiEndpoint::current().text(), kConfigured);
        QVERIFY(app->loginScreen());
    }

    void ribbonOnlyForTheTestSession_data() {
        QTest::addColumn<QString>("test");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Test 1") << "1" << true;
        QTest::newRow("Test 0") << "0" << false;
        QTest::newRow("Test empty") << "" << false;
        // A null string, unlike the empty one in the row above, makes signedIn add no Test entry.
        QTest::newRow("no Test") << QString() << false;
    }
    void ribbonOnlyForTheTestSession() {
        QFETCH(QString, test);
        QFETCH(bool, shown);
        auto app = makeApp();
        QVERIFY(!app->ribbonVisible());
        app->onLogin(signedIn(test));
        QCOMPARE(app->ribbonVisible(), shown);
        // Pushed pages lie under the ribbon too.
        app->navigator()->push(new QWidget);
        QCOMPARE(app->ribbonVisible(), shown);
    }

    void signOutOfATestSessionKeepsSettingsOpenOverTheRealLogin() {
        // The real Login screen reads the settings while it is built; after a
        // test session that read publishes the configured endpoint at once.
        // The root must keep the screen it built last, so that a language
        // picked in Settings over it updates it in place.
        setTestMode(true);
        ApiEndpoint::current().set(ApiEndpoint::testEndpoint());
        // Made without a factory, so the App builds its real screens, and only after the test mode
        // and endpoint are in force.
        App app;
        app.onLogin(signedIn("1"));
        QVERIFY(app.shell());
        await(app.logout());
        QCOMPARE(ApiEndpoint::current().text(), kConfigured);
        // A QPointer turns null when its screen is deleted. A plain pointer could compare equal by
        // chance if a new screen were allocated at the old address.
        QPointer<LoginScreenBase> login = app.loginScreen();
        QVERIFY(login);
        QVERIFY(app.loginKey().startsWith(kConfigured));
        auto* settings = new QWidget;
        app.navigator()->push(settings);
        app.changeLanguage("en-GB");
        QCOMPARE(app.loginScreen(), login.data());
        QCOMPARE(app.navigator()->top(), settings);
    }

    void lateSettingsLoadAfterTheRootIsGoneChangesNothing() {
        m_fake.settings->values.insert("api", ApiEndpoint::testEndpoint().toString());
        m_fake.settings->writeDelayMs = 20;
        // Destroys the App at once, while its load is still held up by the 20 ms writes. Both
        // writes are still expected, which shows that the load goes on without its root.
        makeApp().reset();
        QTRY_COMPARE(m_fake.settings->writes.size(), 2);
        QTest::qWait(30);  // the load completes into a destroyed root without harm
    }
};

CARVELA_TEST_MAIN(TestApp)
}  // namespace tst_app
#include "tst_app.moc"
