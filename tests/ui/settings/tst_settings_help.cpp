/*
 * Exercises the settings page and the help page as a user would, against a fake platform whose
 * store can delay, hold and record writes. The settings tests open the page with or without a
 * session, wait for its asynchronous load, change something, and then compare three places: the
 * widgets, the page's state and the store. They separate what takes effect at once, such as
 * language and look, from what waits for Save. The help tests walk through the steps and the
 * keyboard section and check which language is shown. Theme and platform are shared by the whole
 * process, so tests set them to a known start.
 */
#include "core/i18n/help_texts.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/key_commands.h"
#include "ui/kit/navigator.h"
#include "ui/kit/theme.h"
#include "ui/kit/toggle_switch.h"
#include "ui/settings/settings_page.h"
#include "ui/shell/help_page.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tst_settings_help {

using namespace carvela;
using namespace carvela::test;

class TestSettingsHelp : public QObject {
    Q_OBJECT
private:
    FakePlatform m_fake{};
    // Tags reported through onLanguage, in the order they came; emptied before each test.
    QStringList m_languages;

    // Opens the page the way the login screen does when there is no code, and the way the shell
    // does when there is one. With "ES", both languageCode and the session's "Lingua" field say
    // "ES", so the two sources agree. It returns before the stored values are loaded; a test that
    // depends on them has to wait for state().loaded.
    SettingsPage* settings(Navigator& navigator, std::optional<QString> code = std::nullopt) {
        SettingsArgs args;
        args.languageCode = code;
        if (code) {
            args.session = Session({{"Sessao", "x"}, {"Lingua", *code}});
        }
        args.onLanguage = [this](const QString& tag) { m_languages << tag; };
        auto* page = new SettingsPage(args);
        navigator.push(page);
        return page;
    }

    // Gives null when the page has no combo box of that name, so a renamed widget shows up as a
    // failed QVERIFY or a crash in the test that uses it.
    static QComboBox* combo(QWidget* page, const char* name) {
        return page->findChild<QComboBox*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        resetProcessState();
        m_fake = FakePlatform::install();
        m_languages.clear();
    }

    void fromLoginShowsTheStoredLanguage() {
        m_fake.settings->values.insert("lang", "en-GB");
        Navigator navigator;
        navigator.setRoot(new QWidget);
        SettingsPage* page = settings(navigator);
        QTRY_VERIFY(page->state().loaded.has_value());
        QCOMPARE(combo(page, "settings-language")->currentText(), QStringLiteral("English"));
        QCOMPARE(page->findChild<QPushButton*>("settings-save")->text(), QStringLiteral("Save"));
        // A null result means the profile part was not created at all without a session, which is
        // stricter than being hidden.
        QVERIFY(!page->findChild<QWidget*>("settings-profile"));
    }

    void fromShellShowsTheSessionLanguage() {
        // Stored language and session language differ on purpose: the page must show Spanish, so
        // the session wins over the store.
        m_fake.settings->values.insert("lang", "en-GB");
        Navigator navigator;
        navigator.setRoot(new QWidget);
        SettingsPage* page = settings(navigator, QStringLiteral("ES"));
        QTRY_VERIFY(page->state().loaded.has_value());
        QCOMPARE(combo(page, "settings-language")->currentText(), QStringLiteral("Castellano"));
        QCOMPARE(page->findChild<QPushButton*>("settings-save")->text(), QStringLiteral("Guardar"));
    }

    void biometricOffHidesAndSavesAutomaticOff() {
        // Only the automatic option is seeded. The row below is expected to be visible, so
        // biometrics count as on when nothing is stored for them.
        m_fake.settings->values.insert("biometricAutomatic", true);
        m_fake.settings->values.insert("api", "https://configured.example/service.asmx");
        m_fake.secrets->values.insert("carvela.password", "kept");
        Navigator navigator;
        navigator.setRoot(new QWidget);
        // Needed for the isVisible() checks: in a window that is not shown, the row would count as
        // invisible before the switch is touched.
        navigator.show();
        SettingsPage* page = settings(navigator);
        QTRY_VERIFY(page->state().loaded.has_value());
        auto* automaticRow = page->findChild<QWidget*>("settings-automatic-row");
        QVERIFY(automaticRow->isVisible());
        // Turning biometrics off hides the dependent row at once, and Save must then write the
        // automatic option as false, although its own switch was never clicked.
        QTest::mouseClick(page->findChild<ToggleSwitch*>("settings-biometric"), Qt::LeftButton);
        QVERIFY(!automaticRow->isVisible());
        QTest::mouseClick(page->findChild<ToggleSwitch*>("settings-updates"), Qt::LeftButton);
        // Calls save() directly to have a task to wait for; the store is read only after it has
        // finished.
        await(page->save());
        QCOMPARE(m_fake.settings->values.value("biometric").toBool(), false);
        QCOMPARE(m_fake.settings->values.value("biometricAutomatic").toBool(), false);
        QCOMPARE(m_fake.settings->values.value("updates").toBool(), false);
        // Same endpoint: the password stays; the page is closed.
        QCOMPARE(m_fake.secrets->values.value("carvela.password"), QStringLiteral("kept"));
        // Depth 1 is the root alone, so the settings page has left the stack.
        QTRY_COMPARE(navigator.depth(), 1);
    }

    // The notification interval: shown in the screen's language, stored by Save only.
    void notificationIntervalIsChosenAndSaved() {
        m_fake.settings->values.insert("notifyInterval", 10);
        Navigator navigator;
        navigator.setRoot(new QWidget);
        SettingsPage* page = settings(navigator, QStringLiteral("GB"));
        QTRY_VERIFY(page->state().loaded.has_value());
        QComboBox* interval = combo(page, "settings-notify-interval");
        QVERIFY(interval);
        QCOMPARE(interval->currentText(), QStringLiteral("Every 10 min"));
        QCOMPARE(interval->itemText(0), QStringLiteral("Off"));
        // The same combo box pointer is used after the change: its entries are reworded in place
        // and the chosen interval stays, from "Every 10 min" to "Alle 10 Min.".
        page->changeLanguage("de-DE");
        QCOMPARE(interval->currentText(), QStringLiteral("Alle 10 Min."));

        interval->setCurrentIndex(0);
        // Qt emits activated for a user's choice, not for setCurrentIndex(), so the signal is sent
        // by hand to stand for the pick.
        emit interval->activated(0);
        // Entry 0, "Off", is the interval 0. The page's state has it at once while the store still
        // holds 10; the store follows only after save().
        QCOMPARE(page->state().notifyInterval, 0);
        QCOMPARE(m_fake.settings->values.value("notifyInterval").toInt(), 10);
        await(page->save());
        QCOMPARE(m_fake.settings->values.value("notifyInterval").toInt(), 0);
    }

    // The look is picked with the keyboard, painted at once and stored at
    // once; the screen keeps what it shows, in the words of its language.
    void lookIsChosenAppliedAndStored() {
        // The theme belongs to the application object, so the test starts from a known look and
        // puts the light one back at the end for whatever runs next.
        applyTheme(*qApp, Look::Light);
        Navigator navigator;
        navigator.setRoot(new QWidget);
        SettingsPage* page = settings(navigator, QStringLiteral("GB"));
        QTRY_VERIFY(page->state().loaded.has_value());
        navigator.resize(800, 700);
        navigator.show();
        // Focus, key presses and the grabbed image below depend on a window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        QComboBox* look = combo(page, "settings-look");
        QVERIFY(look);
        QCOMPARE(look->currentText(), QStringLiteral("Follow the system"));
        QCOMPARE(look->itemText(2), QStringLiteral("Dark"));
        // An unsaved edit made before the look changes. It must still be 15 afterwards, which
        // shows that changing the look does not reload the page's state from the store.
        page->setNotifyInterval(15);

        look->setFocus();
        // The list runs system, light, dark. Two presses go from index 0 through 1 to 2, so the
        // light look is passed on the way and the dark one must be what remains.
        QTest::keyClick(look, Qt::Key_Down);
        QTest::keyClick(look, Qt::Key_Down);
        QCOMPARE(page->state().look, LookChoice::Dark);
        QCOMPARE(currentLook(), Look::Dark);
        // The look is applied within the key press, hence the plain comparisons above; its write
        // finishes later and has to be waited for.
        QTRY_COMPARE(m_fake.settings->values.value("look").toString(), QStringLiteral("dark"));
        QCOMPARE(look->currentText(), QStringLiteral("Dark"));
        QCOMPARE(page->state().notifyInterval, 15);
        // Repainting in the new look must not replace the combo box or take its focus, or the next
        // arrow key would go elsewhere.
        QVERIFY(look->hasFocus());
        // Reads a pixel three in from the left and three up from the bottom, where the bare page
        // background is expected, to prove that the colour was painted and not just recorded.
        QCOMPARE(page->grab().toImage().pixelColor(3, page->height() - 3),
                 themeOf(Look::Dark).page);

        page->changeLanguage("de-DE");
        QCOMPARE(look->currentText(), QStringLiteral("Dunkel"));
        // One step up from dark, index 2, is light, index 1.
        QTest::keyClick(look, Qt::Key_Up);
        QCOMPARE(currentLook(), Look::Light);
        QTRY_COMPARE(m_fake.settings->values.value("look").toString(), QStringLiteral("light"));
        applyTheme(*qApp, Look::Light);
    }

    void quickLanguagePicksAreStoredInOrder() {
        Navigator navigator;
        navigator.setRoot(new QWidget);
        SettingsPage* page = settings(navigator);
        QTRY_VERIFY(page->state().loaded.has_value());
        // Drops whatever was recorded while the page opened, so that the list below holds just the
        // writes caused by the two picks.
        m_fake.settings->writes.clear();
        page->changeLanguage("de-DE");
        page->changeLanguage("nl-NL");
        // Compared without waiting: the callback has to run inside changeLanguage(), not after the
        // write.
        QCOMPARE(m_languages, (QStringList{"de-DE", "nl-NL"}));
        // The screen's own texts switch at once.
        QCOMPARE(page->findChild<QPushButton*>("settings-save")->text(), QStringLiteral("Opslaan"));
        await(page->languageWrites());
        // The record holds key names, not values, so two picks give "lang" twice; the value check
        // that follows shows which of them landed last.
        QCOMPARE(m_fake.settings->writes, (QStringList{"lang", "lang"}));
        QCOMPARE(m_fake.settings->values.value("lang").toString(), QStringLiteral("nl-NL"));
        // A late load no longer overrides the choice.
        QCOMPARE(page->state().language, QStringLiteral("nl-NL"));
    }

    void aLaterLanguageWriteWaitsForTheEarlierOne() {
        // The store may finish writes in any order; the choices must land in
        // the order they were made.
        Navigator navigator;
        navigator.setRoot(new QWidget);
        SettingsPage* page = settings(navigator);
        QTRY_VERIFY(page->state().loaded.has_value());
        // From here on writes stay pending until releaseHeld() lets them go, which makes the order
        // visible.
        m_fake.settings->holding = true;
        page->changeLanguage("de-DE");
        page->changeLanguage("nl-NL");
        // Two picks but one pending write. If both were started together the count would be 2, and
        // finishing them in reverse would leave "de-DE" stored.
        QTRY_COMPARE(m_fake.settings->heldWrites(), 1);  // the second waits its turn
        m_fake.settings->releaseHeld(0);
        // Releasing the first lets the second start, so the count returns to 1 with the write for
        // "nl-NL" now pending.
        QTRY_COMPARE(m_fake.settings->heldWrites(), 1);
        m_fake.settings->releaseHeld(0);
        await(page->languageWrites());
        QCOMPARE(m_fake.settings->values.value("lang").toString(), QStringLiteral("nl-NL"));
    }

    void sessionLanguagesWithoutAnEntryOfTheirOwnShowTheirListedLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("US") << "US"
                            << "English";
        QTest::newRow("BR") << "BR" << QStringLiteral("Português");
    }
    void sessionLanguagesWithoutAnEntryOfTheirOwnShowTheirListedLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        Navigator navigator;
        navigator.setRoot(new QWidget);
        SettingsPage* page = settings(navigator, code);
        // Checked without waiting for the load: the session's code alone must select the entry,
        // "US" giving English and "BR" Português.
        QCOMPARE(combo(page, "settings-language")->currentText(), shown);
    }

    void saveIsDisabledWhileSaving() {
        Navigator navigator;
        navigator.setRoot(new QWidget);
        SettingsPage* page = settings(navigator);
        QTRY_VERIFY(page->state().loaded.has_value());
        // Set after the load so that it slows just the save; the 30 ms leave time to see the
        // button while the write is still running.
        m_fake.settings->writeDelayMs = 30;
        auto* save = page->findChild<QPushButton*>("settings-save");
        QTest::mouseClick(save, Qt::LeftButton);
        // No waiting here: the button must be disabled before the click returns, so that a second
        // click cannot start another save.
        QVERIFY(!save->isEnabled());
        QTRY_COMPARE(navigator.depth(), 1);
    }

    void helpSteps() {
        Navigator navigator;
        navigator.setRoot(new QWidget);
        // Takes the short code here, while other tests pass full tags such as "pt-PT"; the page
        // accepts both forms.
        auto* help = new HelpPage(QStringLiteral("PT"));
        navigator.push(help);
        navigator.show();
        auto* previous = help->findChild<QPushButton*>("help-previous");
        auto* next = help->findChild<QPushButton*>("help-next");
        QVERIFY(!previous->isVisible());
        QCOMPARE(next->text(), QStringLiteral("Seguinte"));
        QVERIFY(help->findChild<QWidget*>("help-step-0"));
        // Steps count from 0 in the state and in widget names but from 1 on screen: step 0 reads
        // "1 / 5" and step 2 reads "3 / 5".
        QCOMPARE(help->findChild<QLabel*>("help-progress-text")->text(), QStringLiteral("1 / 5"));

        auto* selector = combo(help, "help-section");
        QCOMPARE(selector->itemText(2),
                 QStringLiteral("3. Pesquisa de rascunhos / Pedidos confirmados / Histórico"));
        // Emits the signal a user's choice would send; it does not move the selector's own index,
        // so the page must act on the signal's argument.
        selector->activated(3);
        QCOMPARE(help->state().step, 3);
        QTest::mouseClick(previous, Qt::LeftButton);
        QCOMPARE(help->state().step, 2);
        // The step number changes at once, but the widget for the step may appear later, hence the
        // wait.
        QTRY_VERIFY(help->findChild<QWidget*>("help-step-2"));
        QCOMPARE(help->findChild<QLabel*>("help-progress-text")->text(), QStringLiteral("3 / 5"));

        // Index 4 is the last of the five steps, so the forward button becomes "Concluir" and
        // clicking it closes the page instead of advancing.
        help->setStep(4);
        QCOMPARE(next->text(), QStringLiteral("Concluir"));
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(navigator.depth(), 1);
    }

    // The keyboard section: every command with its keys as the toolkit writes
    // them in the language, and what it does in the guide's language.
    void helpListsTheKeys_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("searchKeys");
        QTest::addColumn<QString>("activateKeys");
        // The expected key names are written out rather than taken from the toolkit, so a missing
        // translation of the keys fails here, for example "Ctrl+F" in German where "Strg+F" is
        // due.
        QTest::newRow("pt-PT") << "pt-PT"
                               << "Procurar na página"
                               << "Ctrl+F"
                               << "Espaço, Enter";
        QTest::newRow("en-GB") << "en-GB"
                               << "Search the page"
                               << "Ctrl+F"
                               << "Space, Return";
        QTest::newRow("de-DE") << "de-DE"
                               << "Auf der Seite suchen"
                               << "Strg+F"
                               << "Leertaste, Return";
        QTest::newRow("sv-SE") << "sv-SE"
                               << "Sök på sidan"
                               << "Ctrl+F"
                               << "Blanksteg, Retur";
    }
    void helpListsTheKeys() {
        QFETCH(QString, language);
        QFETCH(QString, search);
        QFETCH(QString, searchKeys);
        QFETCH(QString, activateKeys);
        Navigator navigator;
        navigator.setRoot(new QWidget);
        auto* help = new HelpPage(language);
        navigator.push(help);
        navigator.show();
        auto* keys = help->findChild<QPushButton*>("help-keyboard");
        QCOMPARE(keys->text(), HelpTexts(language).keyboard());
        keys->click();
        QVERIFY(help->state().keyboard);
        QTRY_VERIFY(help->findChild<QWidget*>("help-keys"));
        // The keyboard section is not one of the numbered steps, so the forward button is hidden
        // while it is open.
        QVERIFY(!help->findChild<QPushButton*>("help-next")->isVisible());
        // Goes through the full command list, so a command added there without a row on the help
        // page fails this test.
        for (const KeyCommand command : keyCommands()) {
            QVERIFY(help->findChild<QLabel*>("help-key-" + commandTextKey(command)));
        }
        QCOMPARE(help->findChild<QLabel*>("help-key-search")->text(), searchKeys);
        QCOMPARE(help->findChild<QLabel*>("help-key-activate")->text(), activateKeys);
        // Looks just for the ellipsis character, U+2026, and leaves the rest of that label's
        // wording open.
        QVERIFY(help->findChild<QLabel*>("help-key-sections")->text().contains(QChar(0x2026)));
        // The description is searched for among all labels by its exact text, as the test does not
        // rely on a widget name for it.
        bool described = false;
        for (QLabel* label : help->findChildren<QLabel*>()) {
            described = described || label->text() == search;
        }
        QVERIFY(described);
        // Choosing a step in the selector goes back to the steps.
        combo(help, "help-section")->activated(2);
        QVERIFY(!help->state().keyboard);
        QTRY_VERIFY(help->findChild<QWidget*>("help-step-2"));
    }

    // Covers the fallbacks: another variant of a known language shows the one that exists, and an
    // unknown tag shows Portuguese.
    void helpLanguages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("next");
        QTest::newRow("en-US shows GB") << "en-US"
                                        << "Next";
        QTest::newRow("pt-BR shows PT") << "pt-BR"
                                        << "Seguinte";
        QTest::newRow("unknown shows PT") << "xx-YY"
                                          << "Seguinte";
    }

    void helpLanguages() {
        QFETCH(QString, language);
        QFETCH(QString, next);
        // Used without a navigator and without waiting, so the button's text has to be right as
        // soon as the constructor returns.
        HelpPage help(language);
        QCOMPARE(help.findChild<QPushButton*>("help-next")->text(), next);
    }
};

CARVELA_TEST_MAIN(TestSettingsHelp)
}  // namespace tst_settings_help
#include "tst_settings_help.moc"
