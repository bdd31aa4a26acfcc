/*
 * Opens the app's screens against a Backoffice server and checks that their controls have names,
 * that Tab follows the reading order and that charts describe themselves. The server and the
 * platform doubles are set up once and shared, while each test function builds its own App. Most
 * of them sign in through the real Login screen with signedIn(), which returns the App even when
 * the sign-in failed, so they check the Shell before using it. Pages read in the background, so a
 * check first waits for settled() and then walks the widgets.
 */
#include "backoffice_fixture.h"

#include "core/assistant/tessel_service.h"
#include "core/i18n/request_texts.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"
#include "support/a11y_walk.h"
#include "support/fake_platform.h"
#include "support/menu_sections.h"
#include "support/test_main.h"
#include "ui/kit/export_dialog.h"
#include "ui/kit/navigator.h"
#include "ui/kit/reading_page.h"
#include "ui/kit/spinner.h"
#include "ui/kit/title_bar.h"
#include "ui/login/login_screen.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/request_pane_body.h"
#include "ui/root/app.h"
#include "ui/shell/help_page.h"
#include "ui/shell/shell.h"
#include "ui/shell/tablet_shell.h"
#include "ui/transports/transport_history_page.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace tst_accessibility {

using namespace carvela;
using namespace carvela::test;

namespace {

// Both users of this file sign in with this one password, so the data rows need to carry the user
// alone.
const QString kPassword = QStringLiteral("Carvela#2026");

// No progress indicator turns: every read shown has ended.
bool settled(QWidget* root) {
    // The search is recursive, and a spinner on a hidden page does not count, because isVisible()
    // is false when a parent is hidden. A tree without spinners is settled too, so where rows are
    // needed the callers also check that something was loaded.
    for (auto* spinner : root->findChildren<Spinner*>()) {
        if (spinner->isVisible()) {
            return false;
        }
    }
    return true;
}

// The sections a user opens from the menu and the bottom bar.
// The compact layout's menu page, then every page the menu opens.
QList<Section> walkedSections() {
    // Menu comes first because the page list does not bring it. In the wide layout the same
    // section shows the summary, so one list serves both widths.
    return QList<Section>{Section::Menu} + shellPageSections();
}

}  // namespace

// A screen reader's view of every screen: each interactive element that is
// shown has a name, and every chart says what it shows.
class TestAccessibility : public QObject {
    Q_OBJECT
private:
    // Started once in initTestCase() and used by every App built here through assistant() and the
    // configured address.
    std::unique_ptr<Backoffice> m_server;
    FakePlatform m_fake{};
    // The server's address, kept apart from ApiEndpoint because a test session changes the
    // endpoint and signedIn() has to put it back.
    QString m_configured;

    // A failing QVERIFY2 leaves this helper and not its caller. A walk over many sections
    // therefore goes on after a bad one, and the message names the place with its controls, one
    // per line.
    static void expectNamed(QWidget* root, const QString& where) {
        const QStringList unnamed = unnamedControls(root);
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(where + QStringLiteral(" has controls without a name:\n  ") +
                            unnamed.join(QStringLiteral("\n  "))));
    }

    // Signs in through the Login screen: a user and the password, or the test
    // button when `user` is empty.
    std::unique_ptr<App> signedIn(const QString& user, int width) {
        // A test session before leaves the test service selected.
        setTestMode(false);
        // Without this the sign-in after a test session would go to the wrong service: the
        // endpoint is process-wide and outlives the App that changed it.
        ApiEndpoint::current().set(QUrl(m_configured));
        auto app = std::make_unique<App>(defaultScreenFactory(false, m_server->assistant()));
        app->resize(width, 760);
        app->show();
        app->activateWindow();
        // Typed keys need an active window. A miss is only a warning here, and the checks that
        // follow decide the result.
        if (!QTest::qWaitForWindowActive(app.get())) {
            qWarning("the window was not activated");
        }
        // The Login screen may appear after show(), so the pointer is looked up again at each poll
        // and tested before loaded() is asked.
        const bool ready = QTest::qWaitFor([&] {
            auto* login = qobject_cast<LoginScreen*>(app->loginScreen());
            return login && login->loaded();
        });
        // An App without a Shell goes back to the caller, where shellOf() gives null and
        // QVERIFY(shell) ends the test.
        if (!ready) {
            return app;
        }
        if (user.isEmpty()) {
            app->loginScreen()->findChild<QAbstractButton*>("test-login")->click();
        } else {
            auto* login = app->loginScreen();
            // keyClicks() adds to what the field holds, so a user name filled in beforehand must
            // go first or the two would run together.
            login->findChild<QLineEdit*>("login-user")->setText(QString());
            QTest::keyClicks(login->findChild<QLineEdit*>("login-user"), user);
            QTest::keyClicks(login->findChild<QLineEdit*>("login-password"), kPassword);
            login->findChild<QAbstractButton*>("login-go")->click();
        }
        // The sign-in talks to the server, hence up to 30 seconds. On a timeout the App is still
        // returned, without a Shell.
        if (!QTest::qWaitFor([&] { return app->shell() != nullptr; }, 30000)) {
            qWarning("the sign-in did not finish");
        }
        return app;
    }

    // Null until the sign-in has ended, since qobject_cast passes a null pointer through.
    static Shell* shellOf(App& app) { return qobject_cast<Shell*>(app.shell()); }

private slots:
    // Runs once, before the test functions. The address can be stored only after the server is up,
    // and a server that fails to start stops the whole run here.
    void initTestCase() {
        m_fake = FakePlatform::install();
        m_server = std::make_unique<Backoffice>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        m_configured = m_server->url("/service.asmx").toString();
        m_fake.settings->values.insert("api", m_configured);
    }
    void cleanupTestCase() {
        m_server.reset();
        resetProcessState();
    }

    // The signed-out half, so no call to signedIn(). The walk starts at the App and not at the
    // screen, which takes in whatever the window shows around it.
    void loginAndItsSettings() {
        App app(defaultScreenFactory(false, m_server->assistant()));
        app.resize(1000, 760);
        app.show();
        QTRY_VERIFY(app.loginScreen() != nullptr);
        auto* login = qobject_cast<LoginScreen*>(app.loginScreen());
        QTRY_VERIFY(login->loaded());
        expectNamed(&app, QStringLiteral("the Login screen"));
        login->openSettings();
        // The Login screen stays below, so a depth of 2 means that Settings has been pushed over
        // it.
        QTRY_COMPARE(app.navigator()->depth(), 2);
        expectNamed(&app, QStringLiteral("the Settings screen from the Login screen"));
    }

    // The layout turns wide at 900, so 1280 and 820 cover both sides of it. The empty user of the
    // last row makes signedIn() press the test button.
    void everySection_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("width");
        QTest::newRow("level 7, wide") << "ana.silva@cliente.example" << 1280;
        QTest::newRow("level 7, compact") << "ana.silva@cliente.example" << 820;
        QTest::newRow("level 3, wide") << "rui.costa@cliente.example" << 1280;
        QTest::newRow("test session, wide") << QString() << 1280;
    }
    // One sign-in serves the whole walk, and the sections open one after another in the same
    // Shell, as they do for a user.
    void everySection() {
        QFETCH(QString, user);
        QFETCH(int, width);
        auto app = signedIn(user, width);
        Shell* shell = shellOf(*app);
        QVERIFY(shell);
        for (const Section section : walkedSections()) {
            shell->open(section);
            // Rows and buttons can arrive with the data, so a walk during the read would miss
            // them. Unlike expectNamed(), a timeout here ends the test function for this row.
            QTRY_VERIFY2_WITH_TIMEOUT(
                settled(app.get()),
                qPrintable(QStringLiteral("section %1 still reads").arg(sectionNumber(section))),
                30000);
            expectNamed(app.get(), QStringLiteral("section %1").arg(sectionNumber(section)));
        }
        // The pushed screens.
        shell->open(Section::Settings);
        QTRY_COMPARE(app->navigator()->depth(), 2);
        expectNamed(app.get(), QStringLiteral("Settings"));
        // Back to the Shell, so that the screen found on top next is Help and not the Settings
        // left open.
        app->navigator()->pop();
        shell->open(Section::Help);
        auto* help = qobject_cast<HelpPage*>(app->navigator()->top());
        QVERIFY(help);
        // Five steps, 0 to 4. The names are checked at each one because a step can show controls
        // that the others hide.
        for (int step = 0; step < 5; ++step) {
            help->setStep(step);
            expectNamed(app.get(), QStringLiteral("help step %1").arg(step));
        }
        help->showKeyboard(true);
        expectNamed(app.get(), QStringLiteral("the keyboard shortcuts"));
    }

    // Tab goes through a screen in reading order: down the page, left to right
    // on a line; the side menu before the page and the page before the footer.
    void tabFollowsReadingOrder() {
        // Turns a chain into object names, so a failed comparison prints the names in order
        // instead of pointers. A widget without a name gives an empty string and still holds its
        // place.
        const auto names = [](const QList<QWidget*>& chain) {
            QStringList list;
            for (QWidget* w : chain) {
                list.append(w->objectName());
            }
            return list;
        };
        {
            // This App lives in a block of its own: its window is gone before signedIn() opens
            // another one and waits for that to become active.
            App app(defaultScreenFactory(false, m_server->assistant()));
            app.resize(1280, 760);
            app.show();
            app.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&app));
            QTRY_VERIFY(app.loginScreen() != nullptr);
            auto* login = qobject_cast<LoginScreen*>(app.loginScreen());
            QTRY_VERIFY(login->loaded());
            // The exact list also fails when a control is added to the screen or drops out of the
            // chain, not just when two change places.
            QCOMPARE(names(tabChain(&app, login)),
                     QStringList({"login-settings", "login-user", "login-password", "login-go",
                                  "test-login"}));

            // Settings: the title bar, then the screen from the top.
            login->openSettings();
            QTRY_COMPARE(app.navigator()->depth(), 2);
            const QList<QWidget*> settings = tabChain(&app, app.navigator()->top());
            QCOMPARE(names(settings),
                     QStringList({"back", "settings-save", "settings-language", "settings-look",
                                  "settings-biometric", "settings-biometric-automatic",
                                  "settings-updates", "settings-notify-interval",
                                  "settings-proxy-mode"}));
            // The list above fixes the names; this looks at where the controls stand, so a layout
            // change that leaves the chain as it was is caught too.
            QVERIFY(readingOrderBreaks(settings).isEmpty());
        }

        // The Shell with a page: the side menu, the page, the footer.
        auto app = signedIn(QStringLiteral("ana.silva@cliente.example"), 1280);
        Shell* shell = shellOf(*app);
        QVERIFY(shell);
        shell->open(Section::History);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()), 30000);
        const QList<QWidget*> chain = tabChain(app.get(), shell);
        // Guards first() and last() below, which must not be called on an empty list.
        QVERIFY(!chain.isEmpty());
        QWidget* menu = shell->tabletShell()->findChild<QWidget*>("side-menu");
        QWidget* page = shell->currentPage();
        // Ranks a control: 0 in the side menu, 1 in the page, 2 elsewhere. isAncestorOf() is false
        // for the widget itself, so the page as a tab stop of its own would rank 2.
        const auto area = [&](QWidget* w) {
            return menu->isAncestorOf(w) ? 0 : page->isAncestorOf(w) ? 1 : 2;
        };
        // Comparing neighbours is enough, since the ranks may never fall: 0, 0, 1, 2 passes, while
        // 0, 1, 0 fails at its last pair and the message names both controls.
        for (qsizetype i = 1; i < chain.size(); ++i) {
            QVERIFY2(area(chain.at(i - 1)) <= area(chain.at(i)),
                     qPrintable(describe(chain.at(i - 1)) + " before " + describe(chain.at(i))));
        }
        QCOMPARE(chain.first()->objectName(), QStringLiteral("menu-home"));
        QCOMPARE(area(chain.last()), 2);  // the footer's links close the round
        QStringList breaks;
        // Menu and page stand side by side, so reading lines across the window would mix their
        // controls. Each part is therefore checked alone, with its controls kept in chain order.
        for (QWidget* part : {menu, page}) {
            QList<QWidget*> inPart;
            for (QWidget* w : chain) {
                if (part->isAncestorOf(w)) {
                    inPart.append(w);
                }
            }
            breaks += readingOrderBreaks(inPart);
        }
        QVERIFY2(breaks.isEmpty(), qPrintable(breaks.join("\n")));

        // The Settings screen of a signed-in user starts with the company record.
        shell->open(Section::Settings);
        QTRY_COMPARE(app->navigator()->depth(), 2);
        // Four entries are enough to show the difference from the signed-out list:
        // settings-profile now stands between the save button and the language.
        QCOMPARE(names(tabChain(app.get(), app->navigator()->top())).mid(0, 4),
                 QStringList({"back", "settings-save", "settings-profile", "settings-language"}));
        app->navigator()->pop();

        // The request form: the origin, the destination, the transport (the
        // guide beside the freights at this width), the actions.
        shell->open(Section::Request);
        auto* body = shell->currentPage()->findChild<RequestPaneBody*>();
        QVERIFY(body);
        // settled() can hold before a read has begun or when it brought nothing, so the loaded
        // count is asked as well; choose(0) needs a first price.
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()) && body->priceList()->loaded() > 0, 30000);
        body->priceList()->choose(0);
        // The form is null until a price is chosen, so the pointer is tested before isVisible().
        QTRY_VERIFY(body->form() != nullptr && body->form()->isVisible());
        QCOMPARE(names(tabChain(app.get(), body->form())),
                 QStringList({"request-origin-name", "request-origin-phone", "request-date",
                              "request-destination-name", "request-destination-phone",
                              "request-quantity", "request-freights", "request-guide",
                              "request-draft", "request-confirm"}));
    }

    void chartsSayWhatTheyShow() {
        auto app = signedIn(QStringLiteral("ana.silva@cliente.example"), 1280);
        Shell* shell = shellOf(*app);
        QVERIFY(shell);
        shell->open(Section::Home);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()), 30000);
        // More than one ring can carry this name, so they are looked up as a list, and the loop
        // below proves nothing unless that list has entries.
        const auto rings = app->findChildren<QWidget*>("chart-ring");
        QVERIFY(!rings.isEmpty());
        for (QWidget* ring : rings) {
            QVERIFY(!accessibleName(ring).isEmpty());
            // The description reads the slices out: each caption with its amount.
            QVERIFY2(accessibleDescription(ring).contains(QLatin1Char(':')),
                     qPrintable(accessibleDescription(ring)));
        }
        // A language change renames in place, charts and icon buttons alike.
        const QString before = accessibleName(rings.first());
        auto* refresh = shell->currentPage()->findChild<QToolButton*>("refresh");
        QVERIFY(refresh);
        // RequestTexts takes the short code, PT or GB, while changeLanguage() takes the full tag,
        // en-GB.
        QCOMPARE(accessibleName(refresh), RequestTexts("PT")["refresh"]);
        shell->changeLanguage(QStringLiteral("en-GB"));
        // Compared without a wait and through the old pointer: the button must be the same widget
        // and have its new name as soon as changeLanguage() returns.
        QCOMPARE(accessibleName(refresh), RequestTexts("GB")["refresh"]);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()), 30000);
        // The rings are looked up again after the wait, so nothing depends on the earlier
        // pointers; the old name was kept as a string.
        const auto renamed = app->findChildren<QWidget*>("chart-ring");
        QVERIFY(!renamed.isEmpty());
        QVERIFY(accessibleName(renamed.first()) != before);
    }

    void detailExportAndRequestForm() {
        auto app = signedIn(QStringLiteral("ana.silva@cliente.example"), 1280);
        Shell* shell = shellOf(*app);
        QVERIFY(shell);

        shell->open(Section::History);
        auto* history = qobject_cast<TransportHistoryPage*>(shell->currentPage());
        QVERIFY(history);
        // canExport() turns true once there are rows, which both the export and detail(0) below
        // rely on.
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()) && history->canExport(), 30000);
        // The export dialog, a window of its own.
        history->exportRows();
        // The dialog is a window of its own but still a child object of the page, so findChild()
        // reaches it. It is then the root of its own walk.
        auto* dialog = history->findChild<ExportDialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        expectNamed(dialog, QStringLiteral("the export dialog"));
        dialog->cancel();
        // The detail, pushed over the Shell.
        history->detail(0);
        QTRY_COMPARE(app->navigator()->depth(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()), 30000);
        expectNamed(app.get(), QStringLiteral("the transport detail"));
        app->navigator()->pop();

        // The request form, once a price is chosen.
        shell->open(Section::Request);
        auto* body = shell->currentPage()->findChild<RequestPaneBody*>();
        QVERIFY(body);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()) && body->priceList()->loaded() > 0, 30000);
        body->priceList()->choose(0);
        QTRY_VERIFY(body->form() != nullptr && body->form()->isVisible());
        // Choosing a price can start further reads for the form, so the page has to settle a
        // second time before its names are checked.
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()), 30000);
        expectNamed(app.get(), QStringLiteral("the request form"));
    }

    // Asks one question and walks the page once the reply is there, because an answer brings
    // controls that the empty page lacks.
    void anAnsweredQuestion() {
        auto app = signedIn(QStringLiteral("ana.silva@cliente.example"), 1280);
        Shell* shell = shellOf(*app);
        QVERIFY(shell);
        shell->open(Section::Assistant);
        auto* input = shell->currentPage()->findChild<QPlainTextEdit*>("tessel-question");
        QVERIFY(input);
        input->setPlainText(QStringLiteral("Quantos transportes tive este mês?"));
        // Return sends the question, though the field is a multi-line one in which it would
        // normally start a new line.
        QTest::keyClick(input, Qt::Key_Return);
        // The like button is taken as the sign that an answer has come. settled() alone could hold
        // before the question has gone out.
        QTRY_VERIFY_WITH_TIMEOUT(shell->currentPage()->findChild<QWidget*>("tessel-like"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()), 30000);
        expectNamed(app.get(), QStringLiteral("the assistant with an answer"));
    }

    void theCompanyRecord() {
        auto app = signedIn(QStringLiteral("ana.silva@cliente.example"), 1280);
        Shell* shell = shellOf(*app);
        QVERIFY(shell);
        shell->open(Section::Settings);
        QTRY_COMPARE(app->navigator()->depth(), 2);
        app->navigator()->top()->findChild<QAbstractButton*>("settings-profile")->click();
        // Shell, Settings and the company record lie on top of one another, which makes 3.
        QTRY_COMPARE(app->navigator()->depth(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()), 30000);
        expectNamed(app.get(), QStringLiteral("the company record"));
    }
};

CARVELA_TEST_MAIN(TestAccessibility)
}  // namespace tst_accessibility
#include "tst_accessibility.moc"
