/*
 * Checks the app's text tables as data and then through the classes that read them. The first
 * tests walk the registry and compare each table's lists with its keys and with the Portuguese
 * texts, then scan the sources for tables that the registry does not name. The later ones look up
 * real texts in the login, client, request and help tables, to pin down which language is read and
 * how numbers and ids are filled in. Those expect the exact wording, so a changed text has to be
 * changed here too.
 */
#include "core/i18n/client_texts.h"
#include "core/i18n/help_texts.h"
#include "core/i18n/languages.h"
#include "core/i18n/login_texts.h"
#include "core/i18n/request_texts.h"
#include "support/test_main.h"
#include "support/text_tables.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace tst_text_tables {

using namespace carvela;
using namespace carvela::test;

namespace {

// The placeholders of a text ("%1", "%2"), as a set.
QSet<QString> placeholders(const QString& text) {
    // A set ignores order and repeats, so a translation may turn "%1 of %2" around or use %1 twice
    // and still match, while a number left out or added does not. The digits are taken as far as
    // they go: "%10" is one placeholder, not "%1" and a zero.
    QSet<QString> found;
    static const QRegularExpression number(QStringLiteral("%\\d+"));
    for (auto it = number.globalMatch(text); it.hasNext();) {
        found.insert(it.next().captured());
    }
    return found;
}

}  // namespace

class TestTextTables : public QObject {
    Q_OBJECT
private slots:
    // Every table: each of the fifteen languages (and, for a table of the exact
    // rule, the texts of any other code) has a text for every key, none empty,
    // with the placeholders of the Portuguese text; no list for anything else.
    void everyTableIsComplete_data() {
        QTest::addColumn<int>("index");
        for (qsizetype i = 0; i < registeredTextTables().size(); ++i) {
            QTest::newRow(qPrintable(registeredTextTables().at(i).name)) << int(i);
        }
    }

    void everyTableIsComplete() {
        QFETCH(int, index);
        const RegisteredTable& table = registeredTextTables().at(index);
        QVERIFY(!table.keys.isEmpty());
        // The set drops repeats, so equal sizes mean that no key is listed twice.
        QCOMPARE(QSet<QString>(table.keys.cbegin(), table.keys.cend()).size(), table.keys.size());
        QStringList codes;
        for (const Language& language : interfaceLanguages()) {
            codes << language.code;
        }
        if (table.rule == TextRule::Exact) {
            codes << QString(otherCodes);
        }
        // Together with the check in the loop that each expected code is there, the equal count
        // rules out a list under some other code.
        QCOMPARE(table.lists->size(), codes.size());
        const QStringList portuguese = table.lists->value(QStringLiteral("PT"));
        for (const QString& code : codes) {
            QVERIFY2(table.lists->contains(code), qPrintable(code));
            const QStringList& list = (*table.lists)[code];
            // The loop below pairs list[i] with keys[i], so a text too many or too few would put
            // the wrong key in its messages.
            QVERIFY2(list.size() == table.keys.size(),
                     qPrintable(QStringLiteral("%1 has %2 texts for %3 keys")
                                    .arg(code)
                                    .arg(list.size())
                                    .arg(table.keys.size())));
            for (qsizetype i = 0; i < list.size(); ++i) {
                const QString where = code + QLatin1Char(' ') + table.keys[i];
                // Trimmed first, so a text of spaces alone counts as empty.
                QVERIFY2(!list[i].trimmed().isEmpty(), qPrintable(where + " is empty"));
                QVERIFY2(placeholders(list[i]) == placeholders(portuguese[i]),
                         qPrintable(where + " has other placeholders than PT"));
            }
        }
    }

    // A text table declared in the app and left out of the registry would be
    // walked by nothing: every declaration is found and must be registered.
    void noTableOutsideTheRegistry() {
        QSet<QString> registered;
        for (const RegisteredTable& table : registeredTextTables()) {
            registered.insert(table.name);
        }
        // Matches a class or struct whose first base is TextTable, with or without final and
        // public, and captures its name. As \s also matches line ends, a declaration that runs
        // over two lines is found as well.
        static const QRegularExpression declared(QStringLiteral(
            "(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:\\s*(?:public\\s+)?TextTable<"));
        // Catches a table by the definition of its lists() outside the class and captures the name
        // before the colons. This finds it even if its declaration is written in a form the first
        // pattern does not match.
        static const QRegularExpression defined(
            QStringLiteral("const\\s+TextLists&\\s+(\\w+)::lists\\(\\)"));
        QSet<QString> found;
        QSet<QString> withLists;
        // The directory is fixed when the test is built, and the sources must still be there when
        // it runs.
        QDirIterator files(QStringLiteral(CARVELA_APP_SOURCE_DIR), {"*.h", "*.cpp"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString source = QString::fromUtf8(file.readAll());
            for (auto it = declared.globalMatch(source); it.hasNext();) {
                found.insert(it.next().captured(1));
            }
            for (auto it = defined.globalMatch(source); it.hasNext();) {
                withLists.insert(it.next().captured(1));
            }
        }
        // If nothing was found, the next two differences would be empty and would pass without
        // having compared anything.
        QVERIFY(found.size() > 10);  // the scan saw the app
        QCOMPARE(found - registered, QSet<QString>());
        QCOMPARE(withLists - registered, QSet<QString>());
        // The other direction: a name still registered after its class was renamed or removed
        // fails here.
        QCOMPARE(registered - found, QSet<QString>());
    }

    // The sign-in failure and the test label: no substitution and no
    // Portuguese fallback; any other code reads the fixed English texts.
    void loginFixedTexts() {
        QCOMPARE(LoginTexts(QStringLiteral("en-US")).failed(),
                 QStringLiteral("Unable to sign in."));
        QCOMPARE(LoginTexts(QStringLiteral("BR")).test(), QStringLiteral("Test"));
        QCOMPARE(LoginTexts(QStringLiteral("pt-PT")).test(), QStringLiteral("Teste"));
        QCOMPARE(
            LoginTexts(QStringLiteral("es-ES")).failed(),
            QStringLiteral("No se pudo iniciar sesión. Compruebe los datos de acceso y la API."));
        QCOMPARE(LoginTexts(QStringLiteral("en-GB"))["missing"],
                 QStringLiteral("Enter the user and the password."));
    }

    // Keys that come from outside are looked up at run time.
    void outsideKeysAreFoundOrNot() {
        QCOMPARE(ClientTexts(QStringLiteral("PT")).find(u"home"), QStringLiteral("Início"));
        // An unknown key gives nullopt rather than a fallback text, so the caller has to decide
        // what to show.
        QCOMPARE(ClientTexts(QStringLiteral("PT")).find(u"nothing"), std::nullopt);
        // A key found at run time must equal the one made from the literal, or the two ways of
        // lookup could read different texts.
        QVERIFY(ClientTexts::Key::find(u"home") == ClientTexts::Key("home"));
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
        // The accent tells the lists apart: "Inicio" is the Galician text, "Início" the Portuguese
        // one.
        QTest::newRow("ES-GA is Galician") << "ES-GA"
                                           << "Inicio";
        QTest::newRow("ga-IE is Irish") << "ga-IE"
                                        << "Baile";
    }

    void lookupFollowsTheLanguageRules() {
        QFETCH(QString, language);
        QFETCH(QString, home);
        QCOMPARE(ClientTexts(language)["home"], home);
        // The request keeps the language as it was passed in. For "ES-GA" it still says "ES-GA",
        // though the text was read from the Galician list.
        QCOMPARE(ClientTexts(language).request().language(), language);
    }

    void withIdReplacesEveryPlaceholder() {
        const RequestTexts pt(QStringLiteral("PT"));
        QCOMPARE(pt.withId("saved", QStringLiteral("42")),
                 QStringLiteral("Rascunho #42 guardado."));
        // The id goes in as received, without formatting.
        QCOMPARE(pt.withId("required", QStringLiteral("007")),
                 QStringLiteral("Pedido #007 requerido. Aguarda registo pelo transportador."));
        // A long number gets no group separators either.
        QCOMPARE(RequestTexts(QStringLiteral("en-GB")).withId("saved", "1234567"),
                 QStringLiteral("Draft #1234567 saved."));
    }

    void countFillsShownAndTotal() {
        QCOMPARE(RequestTexts(QStringLiteral("PT")).count(3, 10),
                 QStringLiteral("3 de 10 preços combinados"));
        // Shown comes first, total second, both in plain digits: 1200 and not 1,200, even for a US
        // reader.
        QCOMPARE(RequestTexts(QStringLiteral("en-US")).count(1200, 1500),
                 QStringLiteral("1200 of 1500 agreed prices"));
    }

    // The code column is the language the help is really shown in, not the one asked for. "ja"
    // gives PT here, where languageCode alone would give a code of its own.
    void helpLanguages_data() {
        QTest::addColumn<QString>("language");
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
        // This piece spans the seam: the end of the explanation, one blank line, then the first
        // lines of the note. With one line break more or less between them it would not be found.
        QVERIFY(
            body.contains(QStringLiteral("empresa do login.\n\nAcesso e conferência\nAs opções")));
        QVERIFY(body.endsWith(QStringLiteral("prova de ausência de dívida.")));
    }
};

// The text tables need no widgets, so this suite runs without a GUI application.
CARVELA_TEST_GUILESS_MAIN(TestTextTables)
}  // namespace tst_text_tables
#include "tst_text_tables.moc"
