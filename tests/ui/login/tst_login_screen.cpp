/*
 * Drives a real LoginScreen with keys and clicks against a fake platform and scripted services,
 * and finds its widgets by object name. The settings, secrets and biometrics a test needs go into
 * the fakes before the screen is built, because the screen starts loading without being shown. A
 * test then lets loading finish, acts, and polls with the QTRY macros, since the sign-in
 * coroutines need a running event loop to advance. Results are read from the calls recorded in
 * Services, from the sessions and counts the screen's callbacks leave in the fixture, and from
 * what ended up in the fake stores. init() renews all of this, so no test depends on the one
 * before it.
 */
#include "core/i18n/login_texts.h"
#include "core/platform/failure.h"
#include "core/platform/first_frame.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/config.h"
#include "core/settings/test_mode.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/login/login_screen.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tst_login_screen {

using namespace carvela;
using namespace carvela::test;

namespace {

// Records what the screen asked of the services and answers as scripted.
struct Services {
    // Email and password as the screen passed them, in call order. An attempt is recorded before
    // it can fail, so an empty list proves that no sign-in was sent.
    QList<QPair<QString, QString>> logins;
    QStringList testOpens;
    bool fail = false;

    // Both lambdas hold this, so the Services object must outlive every screen built with its
    // actions and must stay at the same address. The first action signs in with email and
    // password, the second opens a test session for a language. Their parameters are taken by
    // value because a coroutine may still need them after the caller's arguments are gone.
    LoginActions actions() {
        return {[this](QString email, QString password) -> QCoro::Task<Session> {
                    logins.append({email, password});
                    if (fail) {
                        throw ServiceFailure(QStringLiteral("Utilizador ou senha inválidos."));
                    }
                    // The language answered is PT whatever the screen uses, so a test can tell
                    // whether the screen put its own language in its place.
                    co_return Session({{"Sessao", "0F8FAD5B-D9CB-469F-A165-70867728950E"},
                                       {"Email", email},
                                       {"Lingua", "PT"}});
                },
                [this](QString language) -> QCoro::Task<Session> {
                    // The language comes back exactly as received: a screen that passes fr-FR gets
                    // a session with fr-FR.
                    testOpens << language;
                    co_return Session({{"Sessao", "0F8FAD5B-D9CB-469F-A165-70867728950E"},
                                       {"Lingua", language},
                                       {"Test", "1"}});
                }};
    }
};

}  // namespace

// The private slots are the tests; Qt Test runs a slot once for each row of the slot with the same
// name plus _data. Q_OBJECT in a .cpp file is why the generated .moc is included at the end.
class TestLoginScreen : public QObject {
    Q_OBJECT
private:
    // The fakes are reached through pointers, so a value a test changes here after install() is
    // what the screen then meets.
    FakePlatform m_fake{};
    Services m_services;
    QList<Session> m_signedIn;
    int m_testStarts = 0;

    // Builds a screen whose callbacks write into this fixture. The screen is sized but not shown:
    // tests that need focus or isVisible() must call show() themselves. The language given here is
    // a fallback, since a "lang" in the settings wins over it.
    std::unique_ptr<LoginScreen> make(bool autoTest = false, const QString& language = "pt-PT") {
        LoginArgs args;
        args.onLogin = [this](const Session& s) { m_signedIn << s; };
        args.onStartTest = [this] { ++m_testStarts; };
        args.onLanguage = [](const QString&) {};
        args.autoTest = autoTest;
        args.language = language;
        auto screen = std::make_unique<LoginScreen>(args, m_services.actions());
        screen->resize(480, 760);
        return screen;
    }

    // A password kept for an endpoint (the current one unless named).
    void storePassword(const QString& password, const QString& endpoint = QString()) {
        m_fake.secrets->values.insert("carvela.password", password);
        // The test is for null, not for empty: leaving the argument out gives the current
        // endpoint, while an explicit "" would be stored as it is.
        m_fake.secrets->values.insert("carvela.password.endpoint",
                                      endpoint.isNull() ? ApiEndpoint::current().text() : endpoint);
    }

    // Runs the event loop until the screen has read its settings and secrets. By default a timeout
    // is recorded as a failure and returns from this helper, not from the test that called it.
    static void waitLoaded(LoginScreen& screen) {
        QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), 10000);
    }

    // Gives null when no child has both this type and this object name, so renaming a widget in
    // the screen breaks the tests that look it up.
    static QPushButton* button(LoginScreen& screen, const char* name) {
        return screen.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QLineEdit* field(LoginScreen& screen, const char* name) {
        return screen.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

private slots:
    // Runs before each test and before each data row. m_services is assigned over in place, which
    // keeps the address that the lambdas from actions() hold.
    void init() {
        resetProcessState();
        m_fake = FakePlatform::install();
        m_services = Services();
        m_signedIn.clear();
        m_testStarts = 0;
    }

    void storedUserFillsFieldAndFocusIsInPassword() {
        m_fake.settings->values.insert("user", "ana@cliente.pt");
        auto screen = make();
        screen->show();
        // Keyboard focus is given only inside an active window, so the focus checks below depend
        // on this wait.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        waitLoaded(*screen);
        QCOMPARE(field(*screen, "login-user")->text(), QStringLiteral("ana@cliente.pt"));
        QTRY_VERIFY(field(*screen, "login-password")->hasFocus());
        // Enter in the user field moves on to the password.
        field(*screen, "login-user")->setFocus();
        QTest::keyClick(field(*screen, "login-user"), Qt::Key_Return);
        QVERIFY(field(*screen, "login-password")->hasFocus());
    }

    // The word counts whatever its case and with blanks around it: "ZORV" and "ZoRv" must both
    // start the test session, just like the plain word.
    void testKeywordStartsTheTestSession_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("capitals") << "ZORV";
        QTest::newRow("blanks around") << "  zorv \t";
        QTest::newRow("mixed case") << "ZoRv";
    }

    void testKeywordStartsTheTestSession() {
        QFETCH(QString, typed);
        auto screen = make();
        waitLoaded(*screen);
        QTest::keyClicks(field(*screen, "login-user"), typed);
        QTest::mouseClick(button(*screen, "login-go"), Qt::LeftButton);
        // The password field was left empty. The keyword must be recognised before the check for
        // missing fields, or the error below would not be None and no start would be counted.
        QTRY_COMPARE(m_testStarts, 1);
        QVERIFY(m_services.logins.isEmpty());
        QCOMPARE(screen->state().error, LoginError::None);
        QTRY_VERIFY(!screen->state().busy);
    }

    void missingUserOrPasswordSendsNothing_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("no password") << "ana@cliente.pt"
                                     << "";
        // Three blanks count as no user at all, so the user is trimmed before it is checked, even
        // though a password is present.
        QTest::newRow("blank user") << "   "
                                    << "secret";
    }

    void missingUserOrPasswordSendsNothing() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        auto screen = make();
        waitLoaded(*screen);
        QTest::keyClicks(field(*screen, "login-user"), user);
        QTest::keyClicks(field(*screen, "login-password"), password);
        QTest::mouseClick(button(*screen, "login-go"), Qt::LeftButton);
        // Compared straight after the click, without polling: the refusal has to happen inside the
        // click itself. The text is Portuguese because make() falls back to pt-PT.
        QCOMPARE(screen->findChild<QLabel*>("login-error")->text(),
                 QStringLiteral("Indique o utilizador e a senha."));
        QVERIFY(m_services.logins.isEmpty());
        QCOMPARE(m_testStarts, 0);
    }

    void normalSignInStoresTrimmedUserAndPasswordAsTyped() {
        m_fake.settings->values.insert("lang", "en-GB");
        // Switched on beforehand so that the check further down can see a normal sign-in switch it
        // off.
        setTestMode(true);
        auto screen = make();
        waitLoaded(*screen);
        QTest::keyClicks(field(*screen, "login-user"), "  ana@cliente.pt ");
        QTest::keyClicks(field(*screen, "login-password"), " pa ss ");
        QTest::keyClick(field(*screen, "login-password"), Qt::Key_Return);
        QTRY_COMPARE(m_signedIn.size(), 1);
        QCOMPARE(m_services.logins.value(0),
                 qMakePair(QStringLiteral("ana@cliente.pt"), QStringLiteral(" pa ss ")));
        QCOMPARE(m_fake.settings->values.value("user").toString(),
                 QStringLiteral("ana@cliente.pt"));
        QCOMPARE(m_fake.secrets->values.value("carvela.password"), QStringLiteral(" pa ss "));
        // The configured language, not the one the back office answered.
        QCOMPARE(m_signedIn[0].value("Lingua"), QStringLiteral("GB"));
        QVERIFY(!testMode());
        QTRY_VERIFY(!screen->state().busy);
        // The password never reaches the settings store.
        for (const QVariant& value : m_fake.settings->values) {
            // The search leaves out the outer blanks, so a trimmed copy of the password would be
            // found as well.
            QVERIFY(!value.toString().contains(QStringLiteral("pa ss")));
        }
    }

    // A keyring that refuses, or waits on a prompt nobody sees: the sign-in
    // goes on within the store's limit, and the user is told.
    void aSecretStoreThatFailsNeverHoldsTheSignIn_data() {
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("refuses") << true << 0;
        QTest::newRow("does not answer") << false << 2500;
    }
    // Builds its own LoginArgs because make() sets no onNotice. The notice arrives as a wording to
    // be called with a language, not as finished text. In the second row the write is not refused
    // but takes 2500 ms, so the screen has to stop waiting before that.
    void aSecretStoreThatFailsNeverHoldsTheSignIn() {
        QFETCH(bool, refuses);
        QFETCH(int, delayMs);
        m_fake.secrets->refuseWrites = refuses;
        m_fake.secrets->delayMs = delayMs;
        QStringList notices;
        LoginArgs args;
        args.onLogin = [this](const Session& s) { m_signedIn << s; };
        args.onNotice = [&notices](const MessageWording& say) { notices << say("en-GB"); };
        args.language = "en-GB";
        LoginScreen screen(args, m_services.actions());
        waitLoaded(screen);
        QTest::keyClicks(field(screen, "login-user"), "ana@cliente.pt");
        QTest::keyClicks(field(screen, "login-password"), "secret");
        QTest::keyClick(field(screen, "login-password"), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_signedIn.size(), 1, 10000);
        // Signed in while the silent keyring still had the job.
        QCOMPARE(m_fake.secrets->running, delayMs > 0 ? 1 : 0);
        QCOMPARE(notices, QStringList{LoginTexts("GB")["passwordNotKept"]});
        QVERIFY(!m_fake.secrets->values.contains("carvela.password"));
        QTRY_COMPARE_WITH_TIMEOUT(m_fake.secrets->running, 0, 5000);  // the job behind ends
    }

    // With autoTest set, nothing is typed or clicked. The session comes from the second action,
    // which receives the stored fr-FR rather than the pt-PT passed by make(), and onStartTest is
    // not called, hence the count of 0. The user field shows the keyword, but the user kept in the
    // settings must stay as it was.
    void autoTestSignsInByItselfAndStoresNothing() {
        m_fake.settings->values.insert("lang", "fr-FR");
        m_fake.settings->values.insert("user", "ana@cliente.pt");
        auto screen = make(true);
        QTRY_COMPARE(m_signedIn.size(), 1);
        QCOMPARE(m_services.testOpens, QStringList{"fr-FR"});
        QCOMPARE(m_signedIn[0].value("Lingua"), QStringLiteral("fr-FR"));
        QCOMPARE(field(*screen, "login-user")->text(), QStringLiteral("zorv"));
        QVERIFY(!m_fake.secrets->values.contains("carvela.password"));
        QCOMPARE(m_fake.settings->values.value("user").toString(),
                 QStringLiteral("ana@cliente.pt"));
        QCOMPARE(m_testStarts, 0);
    }

    void failureShowsTheOneTextAndKeepsTheFields() {
        m_services.fail = true;
        auto screen = make(false, "de-DE");
        waitLoaded(*screen);
        QTest::keyClicks(field(*screen, "login-user"), "ana@cliente.pt");
        QTest::keyClicks(field(*screen, "login-password"), "wrong");
        QTest::mouseClick(button(*screen, "login-go"), Qt::LeftButton);
        QTRY_VERIFY(!screen->state().busy);
        // The service fails with a Portuguese message of its own; the screen must show its general
        // text in German instead.
        QCOMPARE(screen->findChild<QLabel*>("login-error")->text(), LoginTexts("DE").failed());
        // What was typed stays in place, so the user can correct it and try again.
        QCOMPARE(field(*screen, "login-password")->text(), QStringLiteral("wrong"));
        QVERIFY(button(*screen, "login-go")->isEnabled());
        QVERIFY(m_signedIn.isEmpty());
        QVERIFY(!m_fake.secrets->values.contains("carvela.password"));
    }

    void busyDisablesTheButtons() {
        auto screen = make();
        waitLoaded(*screen);
        // Captured by reference in the coroutine below, so it is declared before the screen and
        // outlives it.
        bool release = false;
        LoginArgs args;
        // A sign-in that waits until released.
        LoginActions slow{[&release](QString, QString) -> QCoro::Task<Session> {
                              while (!release) {
                                  // Sleeping hands control back to the event loop. A plain loop
                                  // would block the test, which could then neither look at the
                                  // buttons nor set release.
                                  co_await QCoro::sleepFor(std::chrono::milliseconds(10));
                              }
                              co_return Session(QList<Session::Entry>{{"Sessao", "x"}});
                          },
                          {}};
        args.onLogin = [this](const Session& s) { m_signedIn << s; };
        args.language = "pt-PT";
        LoginScreen busy(args, slow);
        QTRY_VERIFY(busy.loaded());
        QTest::keyClicks(busy.findChild<QLineEdit*>("login-user"), "a@b.pt");
        QTest::keyClicks(busy.findChild<QLineEdit*>("login-password"), "x");
        QTest::mouseClick(busy.findChild<QPushButton*>("login-go"), Qt::LeftButton);
        // The buttons may be judged only once the sign-in is under way; release stays false until
        // both have been checked.
        QTRY_VERIFY(busy.state().busy);
        QVERIFY(!busy.findChild<QPushButton*>("login-go")->isEnabled());
        QVERIFY(!busy.findChild<QPushButton*>("test-login")->isEnabled());
        release = true;
        QTRY_COMPARE(m_signedIn.size(), 1);
        QTRY_VERIFY(busy.findChild<QPushButton*>("login-go")->isEnabled());
    }

    // The button needs three things at once: the setting on, a password that is not empty, and one
    // kept for the current endpoint. Each hidden row takes away one of them.
    void biometricButtonFollowsTheSettings_data() {
        QTest::addColumn<bool>("biometric");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("off, password stored") << false << "secret" << false;
        QTest::newRow("on, password stored") << true << "secret" << true;
        QTest::newRow("on, empty password") << true << "" << false;
        QTest::newRow("on, password of another endpoint") << true << "other" << false;
    }

    void biometricButtonFollowsTheSettings() {
        QFETCH(bool, biometric);
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        m_fake.settings->values.insert("biometric", biometric);
        // "other" is a marker, not a password: that row stores "secret" under a different
        // endpoint, so the endpoint alone decides.
        if (stored == "other") {
            storePassword("secret", "https://elsewhere.example/service.asmx");
        } else {
            storePassword(stored);
        }
        auto screen = make();
        waitLoaded(*screen);
        // The screen is not shown, so isVisible() would be false for every child. isHidden() tells
        // whether the button itself was hidden.
        QCOMPARE(!button(*screen, "login-biometric")->isHidden(), shown);
        QCOMPARE(m_fake.biometrics->prompts, 0);
    }

    // Only the automatic setting is stored here, and the button still appears after the first
    // frame, so that setting is enough to show it. The other tests do not call expect(), and their
    // screens load without waiting for drawn().
    void biometricsWaitForTheFirstFrame() {
        // Until the window has drawn the screen, neither the fingerprint
        // service nor the secret store is asked; what was read is shown.
        m_fake.settings->values.insert("biometricAutomatic", true);
        storePassword("secret");
        // Must come before make(), since the screen starts loading as soon as it is built.
        FirstFrame::expect();
        auto screen = make();
        // Gives the event loop time to run, so that a question asked too early would show up in
        // the counts.
        QTest::qWait(20);
        QCOMPARE(m_fake.biometrics->checks, 0);
        QVERIFY(m_fake.secrets->log.filter("read:").isEmpty());
        QVERIFY(!screen->loaded());
        QVERIFY(button(*screen, "login-biometric")->isHidden());
        QVERIFY(screen->findChild<QLabel*>("login-site")->text().contains("1.0.29"));

        FirstFrame::drawn();
        waitLoaded(*screen);
        QCOMPARE(m_fake.biometrics->checks, 1);
        QVERIFY(!button(*screen, "login-biometric")->isHidden());
        QTRY_COMPARE(m_fake.biometrics->prompts, 1);

        // A screen closed before the first frame asks nothing afterwards.
        FirstFrame::expect();
        // Built and destroyed at once, while its loading still waits for the frame. The count must
        // stay at the 1 left by the first screen.
        make().reset();
        FirstFrame::drawn();
        QTest::qWait(20);
        QCOMPARE(m_fake.biometrics->checks, 1);
    }

    // Follows the whole automatic path without a click: load, prompt, read the kept password, then
    // sign in with the stored user. The fake finger is accepted unless a test sets its answer to
    // false.
    void automaticBiometricPromptSignsIn() {
        m_fake.settings->values.insert("biometricAutomatic", true);
        m_fake.settings->values.insert("user", "ana@cliente.pt");
        storePassword("kept secret");
        auto screen = make();
        QTRY_COMPARE(m_signedIn.size(), 1);
        QCOMPARE(m_fake.biometrics->prompts, 1);
        QCOMPARE(m_services.logins.value(0),
                 qMakePair(QStringLiteral("ana@cliente.pt"), QStringLiteral("kept secret")));
        // The field shows dots, never the password.
        QCOMPARE(field(*screen, "login-password")->echoMode(), QLineEdit::Password);
    }

    void automaticBiometricNeedsBiometrics() {
        m_fake.settings->values.insert("biometricAutomatic", true);
        m_fake.settings->values.insert("user", "ana@cliente.pt");
        // Everything else is as in the automatic sign-in that succeeds, so the missing support is
        // the one reason for no prompt.
        m_fake.biometrics->supported = false;
        storePassword("kept secret");
        auto screen = make();
        waitLoaded(*screen);
        QTest::qWait(20);
        QCOMPARE(m_fake.biometrics->prompts, 0);
        QVERIFY(m_signedIn.isEmpty());
    }

    void aPasswordIsOfferedOnlyToItsEndpoint() {
        storePassword("kept secret", "https://elsewhere.example/service.asmx");
        m_fake.settings->values.insert("user", "ana@cliente.pt");
        auto screen = make();
        waitLoaded(*screen);
        // Called directly, which needs neither biometric setting. A user is stored and the finger
        // would be accepted, so the foreign endpoint is what stops the sign-in.
        await(screen->biometricLogin());
        QVERIFY(m_services.logins.isEmpty());
        QVERIFY(m_signedIn.isEmpty());
    }

    // Checks the writing side of the pair that storePassword() sets up by hand: the password under
    // one key and its endpoint under another. The other biometric tests rely on both keys
    // agreeing.
    void signingInKeepsThePasswordWithItsEndpoint() {
        auto screen = make();
        waitLoaded(*screen);
        QTest::keyClicks(field(*screen, "login-user"), "ana@cliente.pt");
        QTest::keyClicks(field(*screen, "login-password"), "p");
        QTest::mouseClick(button(*screen, "login-go"), Qt::LeftButton);
        QTRY_COMPARE(m_signedIn.size(), 1);
        QCOMPARE(m_fake.secrets->values.value("carvela.password"), "p");
        QCOMPARE(m_fake.secrets->values.value("carvela.password.endpoint"),
                 ApiEndpoint::current().text());
    }

    // A session is valid for the endpoint it was asked from. If the endpoint changes while the
    // request is out, the answer must neither sign the user in nor store the password.
    void aLateSignInToAnotherEndpointIsDropped() {
        bool release = false;
        LoginActions slow{[&](QString, QString) -> QCoro::Task<Session> {
                              while (!release) {
                                  co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                              }
                              co_return Session(QList<Session::Entry>{{"Sessao", "x"}});
                          },
                          {}};
        LoginArgs args;
        args.onLogin = [this](const Session& s) { m_signedIn << s; };
        args.language = "pt-PT";
        LoginScreen screen(args, slow);
        QTRY_VERIFY(screen.loaded());
        QTest::keyClicks(screen.findChild<QLineEdit*>("login-user"), "a@b.pt");
        QTest::keyClicks(screen.findChild<QLineEdit*>("login-password"), "x");
        QTest::mouseClick(screen.findChild<QPushButton*>("login-go"), Qt::LeftButton);
        QTRY_VERIFY(screen.state().busy);
        // Has to fall between busy and release: earlier, the sign-in would already start on the
        // new endpoint; later, the answer could arrive before the change.
        ApiEndpoint::current().set(QUrl(ApiEndpoint::testEndpoint()));
        release = true;
        QTRY_VERIFY(!screen.state().busy);
        QVERIFY(m_signedIn.isEmpty());
        QVERIFY(!m_fake.secrets->values.contains("carvela.password"));
    }

    void theReasonShowsWhileAFingerIsAwaited() {
        storePassword("kept secret");
        m_fake.settings->values.insert("user", "ana@cliente.pt");
        // Holds the fake finger back for 100 ms, long enough for the label to be seen before the
        // sign-in goes on.
        m_fake.biometrics->delayMs = 100;
        auto screen = make();
        screen->show();
        waitLoaded(*screen);
        auto* prompt = screen->findChild<QLabel*>("login-biometric-prompt");
        QVERIFY(!prompt->isVisible());
        // The coroutine starts at once and runs up to its first wait before the call returns,
        // which is why the label can be checked on the next line without polling.
        screen->biometricLogin();
        QVERIFY(prompt->isVisible());
        QCOMPARE(prompt->text(), LoginTexts("pt-PT")["biometricReason"]);
        QTRY_COMPARE(m_signedIn.size(), 1);
        QVERIFY(!prompt->isVisible());
    }

    // A finger refused is not an error to the user, unlike a sign-in the service refuses: the
    // prompt is counted, but no message is set and nothing is sent.
    void refusedBiometricSaysNothing() {
        m_fake.biometrics->answer = false;
        storePassword("kept secret");
        auto screen = make();
        waitLoaded(*screen);
        await(screen->biometricLogin());
        QCOMPARE(m_fake.biometrics->prompts, 1);
        QCOMPARE(screen->state().error, LoginError::None);
        QVERIFY(m_services.logins.isEmpty());
    }

    void eyeButtonShowsAndHidesThePassword() {
        auto screen = make(false, "en-GB");
        waitLoaded(*screen);
        auto* password = field(*screen, "login-password");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto* eye = screen->findChild<QAction*>("login-eye");
        // The tooltip names what a press will do, not the present state: "Show password" while the
        // field shows dots, "Hide password" once the text is readable.
        QCOMPARE(eye->toolTip(), QStringLiteral("Show password"));
        eye->trigger();
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->toolTip(), QStringLiteral("Hide password"));
    }

    void languageChangeUpdatesCaptionsInPlace() {
        auto screen = make();
        waitLoaded(*screen);
        QCOMPARE(button(*screen, "test-login")->text(), QStringLiteral("Teste"));
        // The screen is neither rebuilt nor reloaded. The captions must be new by the time
        // setLanguage() returns, as they are compared without waiting.
        screen->setLanguage("fi-FI");
        QCOMPARE(button(*screen, "test-login")->text(), QStringLiteral("Testi"));
        QCOMPARE(button(*screen, "login-go")->text(), QStringLiteral("Kirjaudu"));
        QCOMPARE(screen->findChild<QLabel*>("login-site")->text(),
                 QStringLiteral("carvela-freight.example · v1.0.29"));
    }
};

CARVELA_TEST_MAIN(TestLoginScreen)
}  // namespace tst_login_screen
#include "tst_login_screen.moc"
