/*
 * Drives a real Shell inside a Navigator and checks its layout, its sections, the way back, the
 * keyboard and the language change. Most tests call make() with a window width, because 900 pixels
 * separate the wide layout with its side menu from the compact one with its bottom bar. They then
 * send clicks and keys and compare state().section, the section asked for, or pageSection(), the
 * one drawn. init() renews the platform doubles and the counters before each test function, and
 * cleanup() destroys the window. Navigation and focus can finish later, so such checks poll.
 */
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/menu_sections.h"
#include "support/test_main.h"
#include "ui/kit/first_field.h"
#include "ui/kit/navigator.h"
#include "ui/kit/theme.h"
#include "ui/kit/unsent_input.h"
#include "ui/root/app.h"
#include "ui/settings/app_footer.h"
#include "ui/settings/settings_page.h"
#include "ui/shell/client_menu.h"
#include "ui/shell/help_page.h"
#include "ui/shell/menu_row.h"
#include "ui/shell/mobile_nav.h"
#include "ui/shell/shell.h"
#include "ui/shell/tablet_shell.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tst_shell {

using namespace carvela;
using namespace carvela::test;

namespace {

// Carries the language as the short code, PT, and not as the tag pt-PT. Nothing here sits behind
// it on a server, so pages open with failed reads.
Session signedIn(const QString& lingua = "PT") {
    return Session({{"Sessao", "0F8FAD5B-D9CB-469F-A165-70867728950E"},
                    {"Name", "Transportes Lda"},
                    {"Lingua", lingua}});
}

}  // namespace

class TestShell : public QObject {
    Q_OBJECT
private:
    FakePlatform m_fake{};
    // Holds the window for one test function. make() replaces it, and cleanup() destroys it even
    // after a failed check.
    std::unique_ptr<Navigator> m_navigator;
    // Only observes the Shell: QPointer turns null once the widget is destroyed, so it never
    // dangles between two tests.
    QPointer<Shell> m_shell;
    // Counts the calls of onLogout, which shows both that a sign-out got through and that a
    // refused one did not.
    int m_logouts = 0;
    QStringList m_languages;

    // Builds the Shell under a fresh Navigator and returns it once the window is active, or after
    // a warning. Calling it again destroys the window made before.
    Shell* make(int width, const QString& lingua = "PT") {
        ShellArgs args;
        args.session = signedIn(lingua);
        args.onLogout = [this] { ++m_logouts; };
        args.onLanguage = [this](const QString& tag) { m_languages << tag; };
        m_navigator = std::make_unique<Navigator>();
        m_shell = new Shell(args);
        m_navigator->setRoot(m_shell);
        // The size is set before show(), so the first layout already has the width under test.
        m_navigator->resize(width, 700);
        m_navigator->show();
        m_navigator->activateWindow();
        // Keyboard focus exists only in an active window, and many tests below send keys or
        // compare the focus widget.
        if (!QTest::qWaitForWindowActive(m_navigator.get())) {
            qWarning("the window was not activated");
        }
        return m_shell;
    }

    // Searches the whole window, pushed screens included, and gives null when no widget of type T
    // has that name.
    template <typename T = QWidget>
    T* child(const char* name) {
        return m_navigator->findChild<T*>(QString::fromLatin1(name));
    }

private slots:
    // Runs before each test function and each data row. The old process state goes first, then the
    // new doubles come in, and only later does make() build a Shell on them.
    void init() {
        resetProcessState();
        m_fake = FakePlatform::install();
        m_logouts = 0;
        m_languages.clear();
    }
    void cleanup() { m_navigator.reset(); }

    // The limit itself counts as wide: 900 and 899 pin both sides of it.
    void layoutFollowsTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("900 is wide") << 900 << true;
        QTest::newRow("899 is compact") << 899 << false;
        QTest::newRow("1400 is wide") << 1400 << true;
    }

    // In section 0 the two views of the Shell differ: state().section stays Menu at both widths,
    // while pageSection() says Home in the wide layout.
    void layoutFollowsTheWidth() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        Shell* shell = make(width);
        QTRY_COMPARE(shell->state().wide, wide);
        QCOMPARE(child("side-menu")->isVisible(), wide);
        QCOMPARE(shell->mobileNav()->isVisible(), !wide);
        QVERIFY(shell->footer()->isVisible());
        if (wide) {
            // The side menu keeps this width whatever the window's; the 900 and 1400 rows both
            // expect it.
            QCOMPARE(child("side-menu")->width(), 260);
        }
        // Section 0 is the summary (home highlighted) when wide, the full menu when compact.
        QCOMPARE(shell->pageSection(), wide ? Section::Home : Section::Menu);
    }

    // The first check runs before any click, in section 0; the click then moves to section 1. Both
    // draw the summary, so the same entry must be lit.
    void wideHighlightsHomeOnSectionsZeroAndOne() {
        Shell* shell = make(1200);
        auto* home = shell->tabletShell()->findChild<MenuRow*>("menu-home");
        QVERIFY(home->isHighlighted());
        QTest::mouseClick(home, Qt::LeftButton);
        QCOMPARE(shell->state().section, Section::Home);
        QVERIFY(home->isHighlighted());
        QTest::mouseClick(shell->tabletShell()->findChild<MenuRow*>("menu-drafts"), Qt::LeftButton);
        QCOMPARE(shell->state().section, Section::Drafts);
        QVERIFY(!home->isHighlighted());
        QVERIFY(shell->tabletShell()->findChild<MenuRow*>("menu-drafts")->isHighlighted());
        QCOMPARE(shell->pageSection(), Section::Drafts);
    }

    // In the compact layout the full menu is the page behind every other one, so one step back
    // leads there, whatever was open before.
    void compactBackReturnsToTheMenu() {
        Shell* shell = make(600);
        shell->open(Section::Drafts);
        QTest::keyClick(shell->currentPage(), Qt::Key_Escape);
        QCOMPARE(shell->state().section, Section::Menu);
        // On section 0 the request is passed on.
        QVERIFY(!shell->handleBack());
        QCOMPARE(shell->state().section, Section::Menu);
        // The mouse's back button counts too.
        shell->open(Section::History);
        // The press alone is enough; no release is sent.
        QTest::mousePress(shell->currentPage(), Qt::BackButton);
        QCOMPARE(shell->state().section, Section::Menu);
    }

    // The same two inputs as in the compact test, but here they part: the mouse button leaves the
    // section alone, and Escape goes back.
    void wideLeavesThePlatformBackAndEscapePressesTheArrow() {
        Shell* shell = make(1000);
        shell->open(Section::Drafts);
        // The mouse's back button is the platform's request, not taken here.
        QTest::mousePress(shell->currentPage(), Qt::BackButton);
        QCOMPARE(shell->state().section, Section::Drafts);
        // Escape is the keyboard's way to the page's back arrow: the summary.
        QTest::keyClick(shell->currentPage(), Qt::Key_Escape);
        // Back sets section 0, which the wide layout draws as the summary, hence the two different
        // values.
        QCOMPARE(shell->state().section, Section::Menu);
        QCOMPARE(shell->pageSection(), Section::Home);
        // On the summary there is no way further back.
        QVERIFY(!shell->goBack());
    }

    void altNumbersFollowTheMenu() {
        Shell* shell = make(1000);
        // Alt+1 to Alt+9: the menu's first nine entries, in its order.
        const QList<Section> menuOrder = menuSections().mid(0, 9);
        QCOMPARE(menuOrder.size(), 9);
        QCOMPARE(shell->numberedSections(), menuOrder);
        for (int n = 1; n <= 9; ++n) {
            // The digit keys have consecutive codes, so Key_0 + n is the key of digit n. For n = 3
            // that is Alt+3, which must open entry 2 of the list counted from 0.
            QTest::keyClick(m_navigator.get(), Qt::Key(Qt::Key_0 + n), Qt::AltModifier);
            QCOMPARE(shell->state().section, menuOrder.at(n - 1));
        }
        // An entry the menu does not show drops out of the numbering.
        shell->tabletShell()->findChild<MenuRow*>("menu-statement")->hide();
        // Alt+1 first moves to another section, so that the comparison after Alt+8 cannot pass on
        // a section left from before. The same is done ahead of Alt+9.
        QTest::keyClick(m_navigator.get(), Qt::Key_1, Qt::AltModifier);
        QTest::keyClick(m_navigator.get(), Qt::Key_8, Qt::AltModifier);
        // With the statement hidden the entries behind it move up by one: Debt answers to 8 and
        // Home to 9.
        QCOMPARE(shell->state().section, Section::Debt);
        QTest::keyClick(m_navigator.get(), Qt::Key_1, Qt::AltModifier);
        QTest::keyClick(m_navigator.get(), Qt::Key_9, Qt::AltModifier);
        QCOMPARE(shell->state().section, Section::Home);
    }

    // Both screens are pushed over the Shell, so Escape pops them and must not reach the page
    // below, whose section is compared at the end.
    void keysOpenSettingsAndHelpAndEscapeClosesThem() {
        Shell* shell = make(1000);
        shell->open(Section::History);
        QTest::keyClick(m_navigator.get(), Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(qobject_cast<SettingsPage*>(m_navigator->top()));
        // Sent to the screen on top, where the keyboard would be. The depth is polled because the
        // screen need not be gone at once.
        QTest::keyClick(m_navigator->top(), Qt::Key_Escape);
        QTRY_COMPARE(m_navigator->depth(), 1);
        QTest::keyClick(m_navigator.get(), Qt::Key_F1);
        QVERIFY(qobject_cast<HelpPage*>(m_navigator->top()));
        QTest::keyClick(m_navigator->top(), Qt::Key_Escape);
        QTRY_COMPARE(m_navigator->depth(), 1);
        QCOMPARE(shell->state().section, Section::History);
        // The read failed: nothing to export, so Ctrl+E does nothing.
        QTRY_VERIFY(!shell->runCommand(KeyCommand::Export));
    }

    // The control with the keyboard looks different: painted entries draw the
    // ring themselves, buttons take it from the app's style.
    void theKeyboardsPlaceIsVisible() {
        applyTheme(*qApp);  // the app's style draws the ring of its controls
        Shell* shell = make(1000);
        auto* agenda = shell->tabletShell()->findChild<MenuRow*>("menu-agenda");
        auto* drafts = shell->tabletShell()->findChild<MenuRow*>("menu-drafts");
        // The focus is first parked on another entry, so the picture of agenda is taken without it
        // and the focus is what differs in the second one. The Tab reason marks it as coming from
        // the keyboard.
        drafts->setFocus(Qt::TabFocusReason);
        const QImage plain = agenda->grab().toImage();
        agenda->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(agenda->hasFocus());
        QVERIFY(agenda->grab().toImage() != plain);

        shell->open(Section::Settings);
        auto* save = m_navigator->top()->findChild<QPushButton*>("settings-save");
        auto* back = m_navigator->top()->findChild<QToolButton*>("back");
        // The same method for a styled button: the back arrow holds the focus while the plain
        // picture of the save button is taken.
        back->setFocus(Qt::TabFocusReason);
        const QImage unfocused = save->grab().toImage();
        save->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(save->hasFocus());
        QVERIFY(save->grab().toImage() != unfocused);
    }

    // A question being typed is asked about before every way out (Escape, a
    // section key, the menu, the back arrow, sign-out); staying keeps it.
    // Coming back finds what the page keeps for the session.
    void unsentInputIsNeverLeftWithoutAsking() {
        Shell* shell = make(1000);
        QList<Unsent> asked;
        bool discard = false;
        // Stands in for the real question. It notes what would be lost and answers with the value
        // discard has at that moment, so changing the flag later changes the answer.
        m_navigator->setLeaveQuestion(
            [&asked, &discard](QWidget*, Unsent what, QString) -> QCoro::Task<bool> {
                asked << what;
                co_return discard;
            });
        QTest::keyClick(m_navigator.get(), Qt::Key_7, Qt::AltModifier);
        QCOMPARE(shell->state().section, Section::Assistant);
        auto* model = shell->currentPage()->findChild<QComboBox*>("tessel-model");
        model->setFocus();
        // Moves the choice off its first value; the page must bring this choice back later, when
        // the typed text is gone.
        QTest::keyClick(model, Qt::Key_Down);  // the medium model
        auto* question = shell->currentPage()->findChild<QPlainTextEdit*>("tessel-question");
        question->setFocus();
        QTest::keyClicks(question, "Where is freight 12?");
        // The question field handles Escape itself, so it is no way out and nothing may be asked.
        QTest::keyClick(question, Qt::Key_Escape);  // the field's own
        QVERIFY(asked.isEmpty());
        // Five ways out follow: a section key, a menu entry, sign-out, the back arrow and Escape.
        // Each is refused, so the page and the typed text are still there for the next.
        QTest::keyClick(question, Qt::Key_1, Qt::AltModifier);
        QTest::mouseClick(shell->tabletShell()->findChild<MenuRow*>("menu-drafts"), Qt::LeftButton);
        QTest::mouseClick(shell->tabletShell()->findChild<MenuRow*>("menu-logout"), Qt::LeftButton);
        shell->currentPage()->findChild<QToolButton*>("back")->click();
        // Escape has to come from another control of the page, since the question field keeps it
        // for itself.
        model->setFocus();
        QTest::keyClick(model, Qt::Key_Escape);
        // One question for each way out. A count of 4 would mean a way that leaves silently, and 6
        // one that asks twice.
        QTRY_COMPARE(asked.size(), 5);
        QVERIFY(std::all_of(asked.cbegin(), asked.cend(),
                            [](Unsent what) { return what == Unsent::Typed; }));
        // The refusals left everything as it was: the section, the sign-out count and the text.
        QCOMPARE(shell->state().section, Section::Assistant);
        QCOMPARE(m_logouts, 0);
        QCOMPARE(question->toPlainText(), QStringLiteral("Where is freight 12?"));

        // From here on the question is answered with yes, so the next way out goes through and the
        // text is dropped.
        discard = true;
        QTest::keyClick(question, Qt::Key_2, Qt::AltModifier);
        // The section changes only after the answer has come back through the coroutine, so it is
        // polled.
        QTRY_COMPARE(shell->state().section, Section::Agenda);
        QTest::keyClick(m_navigator.get(), Qt::Key_7, Qt::AltModifier);
        // The page was left and opened anew, so its widgets are looked up again instead of using
        // the old pointers.
        model = shell->currentPage()->findChild<QComboBox*>("tessel-model");
        QCOMPARE(model->currentData().toString(), QStringLiteral("medio"));
        QCOMPARE(shell->currentPage()->findChild<QPlainTextEdit*>("tessel-question")->toPlainText(),
                 QString());
        // Nothing unsent: sign-out asks nothing.
        QTest::mouseClick(shell->tabletShell()->findChild<MenuRow*>("menu-logout"), Qt::LeftButton);
        QCOMPARE(m_logouts, 1);
        // Five refusals and the one agreed to make 6; the sign-out just above added none.
        QCOMPARE(asked.size(), 6);
    }

    // Escape on an open drop-down closes its list and nothing more: the page,
    // its filters and the keyboard stay. The keys go to the window, as the
    // desktop sends them, not to a chosen widget.
    void escapeOnAnOpenListClosesOnlyTheList() {
        // The wide layout matters here: an Escape that slipped past the list would go back to the
        // summary and change the section.
        Shell* shell = make(1200);
        shell->open(Section::Assistant);
        QWidget* page = shell->currentPage();
        auto* status = page->findChild<QComboBox*>("tessel-model");
        // With fewer than two entries the Down key below would have nowhere to go.
        QVERIFY(status && status->count() >= 2);
        status->setFocus(Qt::TabFocusReason);
        // Sent to the window's handle, the key takes Qt's usual path to an open popup or the focus
        // widget. Sent to a widget, it would skip the step this test is about.
        QTest::keyClick(m_navigator->windowHandle(), Qt::Key_Down);
        // Read after the Down key and before the list opens, so the later comparison shows that
        // Escape picked nothing.
        const int chosen = status->currentIndex();
        QTest::keyClick(m_navigator->windowHandle(), Qt::Key_F4);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(m_navigator->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Time for a late reaction: a step back that was merely queued would otherwise come after
        // the checks and go unseen.
        QTest::qWait(50);
        QCOMPARE(shell->state().section, Section::Assistant);
        QCOMPARE(shell->currentPage(), page);
        QCOMPARE(status->currentIndex(), chosen);
        QTRY_VERIFY(status->hasFocus());
        // With the list closed, Escape goes back as the page's arrow does.
        QTest::keyClick(m_navigator->windowHandle(), Qt::Key_Escape);
        QTRY_COMPARE(shell->state().section, Section::Menu);
    }

    // The keyboard stays in the page: a page opened from the side menu takes
    // it, a page closed after its save gives it back where it was, and a
    // control that goes away leaves it on the page's first field or list.
    void theKeyboardStaysInThePage() {
        Shell* shell = make(1200);
        QWindow* window = m_navigator->windowHandle();
        auto* entry = shell->tabletShell()->findChild<MenuRow*>("menu-ai");
        entry->setFocus(Qt::TabFocusReason);
        // Space presses the focused entry, so the page is opened without the mouse.
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(shell->state().section, Section::Assistant);
        QWidget* page = shell->currentPage();
        QTRY_VERIFY2(page->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
        // Being somewhere in the page is not enough: the keyboard must land on a field or a list,
        // not on a button such as the back arrow.
        QVERIFY(isFieldOrList(QApplication::focusWidget()));

        auto* question = page->findChild<QPlainTextEdit*>("tessel-question");
        question->setFocus(Qt::TabFocusReason);
        // The question has the focus when Settings opens, so this is the place to come back to.
        QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
        QTRY_VERIFY(qobject_cast<SettingsPage*>(m_navigator->top()));
        m_navigator->top()->findChild<QPushButton*>("settings-save")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        // Saving closes the Settings screen, which leaves the Shell alone on the stack.
        QTRY_COMPARE(m_navigator->depth(), 1);
        // It has to be the very same field, not just some field of the page.
        QTRY_COMPARE(QApplication::focusWidget(), question);

        auto* model = page->findChild<QComboBox*>("tessel-model");
        model->setFocus(Qt::TabFocusReason);
        // A hidden widget cannot keep the focus, and Qt alone might pass it to a control outside
        // the page.
        model->hide();
        QTRY_VERIFY(page->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(isFieldOrList(QApplication::focusWidget()));
    }

    // The compact width gives Escape a second meaning: if the key went on to the page, the section
    // would change to Menu.
    void escapeInADialogStaysInTheDialog() {
        Shell* shell = make(600);
        shell->open(Section::Drafts);
        // The page is the parent, yet the dialog lives on the stack: it is destroyed at the end of
        // this function, before cleanup() takes the page down.
        QDialog dialog(shell->currentPage());
        // open() returns at once, unlike exec(), so the test can go on and send the key itself.
        dialog.open();
        dialog.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(shell->state().section, Section::Drafts);
    }

    // Settings and Help are menu entries but not sections of the Shell: they lie over it, and
    // state().section goes on naming the page below.
    void settingsAndHelpKeepTheSection() {
        Shell* shell = make(1000);
        shell->open(Section::History);
        QTest::mouseClick(shell->tabletShell()->findChild<MenuRow*>("menu-settings"),
                          Qt::LeftButton);
        QVERIFY(qobject_cast<SettingsPage*>(m_navigator->top()));
        QCOMPARE(shell->state().section, Section::History);
        // Without this pop Help would lie over Settings and the depth below would be 3.
        m_navigator->pop();
        QTest::mouseClick(shell->tabletShell()->findChild<MenuRow*>("menu-help"), Qt::LeftButton);
        QVERIFY(qobject_cast<HelpPage*>(m_navigator->top()));
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(shell->state().section, Section::History);
    }

    void bottomBarHiddenOnlyOnSectionsTwoAndSeven() {
        Shell* shell = make(600);
        using enum Section;
        for (Section section : {Menu, Home, Agenda, Statement, Debt, Assistant, Drafts, Confirmed,
                                History, Request, Unused}) {
            // The sections open in turn in one Shell, so the bar must also come back after a
            // section that hid it, as the next checks on other pages assume.
            shell->open(section);
            QCOMPARE(shell->mobileNav()->isVisible(), section != Request && section != Unused);
        }
        // Sections 4 and 5 are separate pages.
        shell->open(Section::Statement);
        // QPointer turns null when the first page is destroyed, which shows that Debt did not
        // reuse it. It is polled because the deletion may come later.
        QPointer<QWidget> statement = shell->currentPage();
        shell->open(Section::Debt);
        QTRY_VERIFY(statement.isNull());
    }

    void bottomBarOpensItsSections() {
        Shell* shell = make(600);
        // The account item opens Statement and lights up itself; the more item leads to the full
        // menu.
        QTest::mouseClick(child<NavItem>("nav-account"), Qt::LeftButton);
        QCOMPARE(shell->state().section, Section::Statement);
        QVERIFY(child<NavItem>("nav-account")->isHighlighted());
        QTest::mouseClick(child<NavItem>("nav-more"), Qt::LeftButton);
        QCOMPARE(shell->state().section, Section::Menu);
        // In the compact layout the menu is the current page, so its rows are searched there and
        // not in the side menu.
        QTest::mouseClick(shell->currentPage()->findChild<MenuRow*>("menu-logout"), Qt::LeftButton);
        QCOMPARE(m_logouts, 1);
    }

    // Builds a whole App instead of calling make(), since the change has to reach the App's own
    // session too. The 700 pixels give the compact layout.
    void languageChangeFromSettingsSwitchesEverythingAndStays() {
        auto app = std::make_unique<App>();
        app->resize(700, 800);
        app->show();
        app->onLogin(signedIn("PT"));
        auto* shell = qobject_cast<Shell*>(app->shell());
        QVERIFY(shell);
        QTRY_VERIFY(!shell->state().wide);
        shell->open(Section::Drafts);
        shell->open(Section::Settings);
        auto* settings = qobject_cast<SettingsPage*>(app->navigator()->top());
        QVERIFY(settings);
        // The session holds PT, while the Settings screen works with the full tag.
        QCOMPARE(settings->state().language, QStringLiteral("pt-PT"));
        settings->changeLanguage("en-GB");
        // The menu, the bottom bar and the page switch at once, the page in place.
        QPointer<QWidget> page = shell->currentPage();
        // No wait before these checks: the texts must have changed by the time changeLanguage()
        // returns, while Settings still covers the page.
        QCOMPARE(shell->findChild<NavItem*>("nav-home")->text(), QStringLiteral("Home"));
        QCOMPARE(shell->tabletShell()->findChild<MenuRow*>("menu-drafts")->text(),
                 QStringLiteral("Draft search"));
        // The tag en-GB is turned back into the short code GB, both in the session given to pages
        // and in the one the App keeps.
        QCOMPARE(shell->pageSession().value("Lingua"), QStringLiteral("GB"));
        QCOMPARE(app->state().session->value("Lingua"), QStringLiteral("GB"));
        // The same Shell object, so the language was changed in place and no new Shell was built.
        QCOMPARE(app->shell(), shell);
        // The stored setting is written in the background, and the store may be read only after
        // this write has ended.
        await(settings->languageWrites());
        QCOMPARE(m_fake.settings->values.value("lang").toString(), QStringLiteral("en-GB"));
        app->navigator()->pop();
        // Popping Settings must show the page that was there at the change, in the same section
        // and not built again.
        QCOMPARE(shell->currentPage(), page.data());
        QCOMPARE(shell->findChild<NavItem*>("nav-home")->text(), QStringLiteral("Home"));
        QCOMPARE(shell->state().section, Section::Drafts);
    }

    // Short codes and full tags both come in. FI has its own text but the pt-pt address, GB and
    // en-US share a text but not an address, and the unknown JA falls back to Portuguese for both.
    void footerLinksByLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("FI") << "FI"
                            << "Tietosuoja ja yksityisyys"
                            << "https://www.carvela-freight.example/privacy/pt-pt/";
        QTest::newRow("GB") << "GB"
                            << "Data protection and privacy"
                            << "https://www.carvela-freight.example/privacy/en-uk/";
        QTest::newRow("es-ES tag") << "es-ES"
                                   << "Protección de datos y privacidad"
                                   << "https://www.carvela-freight.example/privacy/es-es/";
        QTest::newRow("US") << "en-US"
                            << "Data protection and privacy"
                            << "https://www.carvela-freight.example/privacy/en-us/";
        QTest::newRow("unknown") << "JA"
                                 << "Proteção de Dados e Privacidade"
                                 << "https://www.carvela-freight.example/privacy/pt-pt/";
    }

    void footerLinksByLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, url);
        QCOMPARE(footer::privacyText(language), text);
        // The widget is never shown; both links are opened through its methods.
        AppFooter widget(language);
        widget.openPrivacy();
        widget.openContact();
        // The launcher double records the addresses in the order of the calls, privacy first. The
        // count is awaited before the two entries are read.
        QTRY_COMPARE(m_fake.launcher->opened.size(), 2);
        QCOMPARE(m_fake.launcher->opened[0].toString(), url);
        QCOMPARE(m_fake.launcher->opened[1].toString(),
                 QStringLiteral("mailto:support@carvela-freight.example"));
    }

    // Before show() the line holds the site name alone. The version comes later and is added
    // behind it, so the second check polls.
    void footerVersionLineWaitsForTheVersion() {
        AppFooter widget("PT");
        auto* line = widget.findChild<QLabel*>("footer-version");
        QCOMPARE(line->text(), QStringLiteral("carvela-freight.example"));
        widget.show();
        QTRY_COMPARE(line->text(), QStringLiteral("carvela-freight.example · v1.0.29 (30)"));
    }
};

CARVELA_TEST_MAIN(TestShell)
}  // namespace tst_shell
#include "tst_shell.moc"
