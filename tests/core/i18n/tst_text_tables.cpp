/*
 * Checks that the app's text tables are complete and that lookups in them choose the right
 * language. The completeness test runs the same checks over the tables by pointer, measuring them
 * against interfaceLanguages(), so that a key's position is valid in each language's list. The
 * other slots read real captions through the text classes, covering substitution, Portuguese
 * fallback, the English fallback of the single login texts, and the filling in of ids and counts.
 */
#include "core/i18n/access_texts.h"
#include "core/i18n/client_settings_texts.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/help_texts.h"
#include "core/i18n/languages.h"
#include "core/i18n/login_texts.h"
#include "core/i18n/network_texts.h"
#include "core/i18n/request_texts.h"
#include "core/notify/notify_texts.h"
#include "support/test_main.h"

#include <QTest>

// Lets a pointer to a table be a Qt Test column. The macro has to stand outside any namespace,
// hence the full type name.
Q_DECLARE_METATYPE(const carvela::TextTableData*)

namespace tst_text_tables {

using namespace carvela;

class TestTextTables : public QObject {
    Q_OBJECT
private slots:
    void everyLanguageHasEveryKey_data() {
        QTest::addColumn<const TextTableData*>("table");
        // Rows keep only the address, so the tables must outlive this function; the slot reads
        // them later.
        QTest::newRow("ClientTexts") << &ClientTexts::data();
        QTest::newRow("RequestTexts") << &RequestTexts::data();
        QTest::newRow("LoginTexts") << &LoginTexts::data();
        QTest::newRow("ClientSettingsTexts") << &ClientSettingsTexts::data();
        QTest::newRow("HelpTexts main") << &HelpTexts::mainData();
        QTest::newRow("HelpTexts notes") << &HelpTexts::notesData();
        QTest::newRow("HelpTexts keys") << &HelpTexts::keysData();
        QTest::newRow("AccessTexts") << &AccessTexts::data();
        QTest::newRow("NotifyTexts") << &NotifyTexts::data();
        QTest::newRow("NetworkTexts") << &NetworkTexts::data();
    }

    void everyLanguageHasEveryKey() {
        QFETCH(const TextTableData*, table);
        QVERIFY(!table->keys.isEmpty());
        // With equal counts and each interface code found below, a table cannot hold a stray extra
        // language either.
        QCOMPARE(table->texts.size(), interfaceLanguages().size());
        for (const Language& language : interfaceLanguages()) {
            QVERIFY2(table->texts.contains(language.code), qPrintable(language.code));
            const QStringList& list = table->texts[language.code];
            // Texts are matched to keys by position, so a list one entry short or long would shift
            // captions onto the wrong keys. This check also keeps table->keys[i] in range below.
            QVERIFY2(list.size() == table->keys.size(), qPrintable(language.code));
            for (qsizetype i = 0; i < list.size(); ++i) {
                // A text of blanks counts as missing. The message gives code and key, for example
                // "DE home".
                QVERIFY2(!list[i].trimmed().isEmpty(),
                         qPrintable(language.code + QLatin1Char(' ') + table->keys[i]));
            }
        }
    }

    // The single-text tables have all fifteen codes too.
    void loginSingleTexts() {
        for (const Language& language : interfaceLanguages()) {
            // value() gives an empty string for an absent code, so one check catches both a
            // missing and a blank text.
            QVERIFY(!LoginTexts::failedTexts().value(language.code).isEmpty());
            QVERIFY(!LoginTexts::testTexts().value(language.code).isEmpty());
        }
        // No substitution and no Portuguese fallback: a missing code reads English.
        QCOMPARE(LoginTexts(QStringLiteral("en-US")).failed(),
                 QStringLiteral("Unable to sign in."));
        // BR gives the English "Test", not the "Teste" that pt-PT reads in the next line, so BR
        // does not borrow from PT.
        QCOMPARE(LoginTexts(QStringLiteral("BR")).test(), QStringLiteral("Test"));
        QCOMPARE(LoginTexts(QStringLiteral("pt-PT")).test(), QStringLiteral("Teste"));
        QCOMPARE(
            LoginTexts(QStringLiteral("es-ES")).failed(),
            QStringLiteral("No se pudo iniciar sesión. Compruebe los datos de acceso y la API."));
        QCOMPARE(LoginTexts(QStringLiteral("en-GB"))[LoginTexts::Missing],
                 QStringLiteral("Enter the user and the password."));
    }

    void lookupFollowsTheLanguageRules_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("home");
        QTest::newRow("BR reads Portuguese") << "BR"
                                             << "Início";
        QTest::newRow("en-US reads British") << "en-US"
                                             << "Home";
        QTest::newRow("en_us reads British") << "en_us"
                                             << "Home";
        QTest::newRow("unknown reads Portuguese") << "ja-JP"
                                                  << "Início";
        QTest::newRow("empty reads Portuguese") << ""
                                                << "Início";
        // Galician "Inicio" has no accent and Portuguese "Início" has one; the row would fail if
        // ES-GA fell back to Portuguese.
        QTest::newRow("ES-GA is Galician") << "ES-GA"
                                           << "Inicio";
        QTest::newRow("ga-IE is Irish") << "ga-IE"
                                        << "Baile";
    }

    void lookupFollowsTheLanguageRules() {
        QFETCH(QString, language);
        QFETCH(QString, home);
        QCOMPARE(ClientTexts(language)[QStringLiteral("home")], home);
        // language() returns the text as it was given, not the code made from it: "en_us" stays
        // "en_us" and the empty string stays empty.
        QCOMPARE(ClientTexts(language).request().language(), language);
    }

    void withIdReplacesEveryPlaceholder() {
        const RequestTexts pt(QStringLiteral("PT"));
        QCOMPARE(pt.withId(QStringLiteral("saved"), QStringLiteral("42")),
                 QStringLiteral("Rascunho #42 guardado."));
        // The id goes in as received, without formatting.
        QCOMPARE(pt.withId(QStringLiteral("required"), QStringLiteral("007")),
                 QStringLiteral("Pedido #007 requerido. Aguarda registo pelo transportador."));
        QCOMPARE(RequestTexts(QStringLiteral("en-GB")).withId(QStringLiteral("saved"), "1234567"),
                 QStringLiteral("Draft #1234567 saved."));
    }

    void countFillsShownAndTotal() {
        QCOMPARE(RequestTexts(QStringLiteral("PT")).count(3, 10),
                 QStringLiteral("3 de 10 preços combinados"));
        // Counts are written without group marks, so 1200 is not 1,200. The first argument is the
        // number shown, the second the total.
        QCOMPARE(RequestTexts(QStringLiteral("en-US")).count(1200, 1500),
                 QStringLiteral("1200 of 1500 agreed prices"));
    }

    void helpLanguages_data() {
        QTest::addColumn<QString>("language");
        // The language really shown, not the one asked for: en-US gives GB, and BR and ja both
        // give PT.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("finish");
        QTest::newRow("en-US shows GB") << "en-US"
                                        << "GB"
                                        << "How to use"
                                        << "Finish";
        QTest::newRow("pt-BR shows PT") << "pt-BR"
                                        << "PT"
                                        << "Como utilizar"
                                        << "Concluir";
        QTest::newRow("BR shows PT") << "BR"
                                     << "PT"
                                     << "Como utilizar"
                                     << "Concluir";
        QTest::newRow("unknown shows PT") << "ja"
                                          << "PT"
                                          << "Como utilizar"
                                          << "Concluir";
        QTest::newRow("sv-SE") << "sv-SE"
                               << "SV"
                               << "Så fungerar det"
                               << "Slutför";
    }

    void helpLanguages() {
        QFETCH(QString, language);
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, finish);
        const HelpTexts texts(language);
        QCOMPARE(texts.code(), code);
        QCOMPARE(texts.title(), title);
        QCOMPARE(texts.finish(), finish);
    }

    void helpBodyIsExplanationBlankLineNote() {
        const QString body = HelpTexts(QStringLiteral("PT")).body(3);
        QVERIFY(body.startsWith(QStringLiteral("Conta Corrente: escolha as datas")));
        // The expected middle piece spans the join: the last words of the explanation, one empty
        // line, then the note's heading and, on the next line, its text.
        QVERIFY(
            body.contains(QStringLiteral("empresa do login.\n\nAcesso e conferência\nAs opções")));
        QVERIFY(body.endsWith(QStringLiteral("prova de ausência de dívida.")));
    }
};

// No widget is made here, so no QApplication is needed.
CARVELA_TEST_GUILESS_MAIN(TestTextTables)
}  // namespace tst_text_tables
#include "tst_text_tables.moc"
