/*
 * Checks how a language tag turns into a code, a locale and a choice of text list, and that the
 * toolkit's own captions follow that choice. Each slot ending in _data fills rows of input and
 * expected result, and the slot it is named after runs once per row and reads them with QFETCH.
 * The lookup tests read a small table built here, so their expected texts depend on the rule being
 * tried and not on the app's wording. The caption test goes further and installs real translations
 * through localize.
 */
#include "core/i18n/languages.h"
#include "core/i18n/request_texts.h"
#include "core/i18n/text_table.h"
#include "core/i18n/toolkit_translations.h"
#include "support/test_main.h"
#include "ui/kit/localize.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace tst_languages {

using namespace carvela;

namespace {

// There are lists for PT, GB and DE and one for any other code, so a request for US, BR or FR has
// to go through a rule to get a text. The fourth list has the same word under both keys: seeing it
// tells that this list was reached, not which key was read.
const TextLists& sampleLists() {
    static const TextLists lists{
        {QStringLiteral("PT"), {QStringLiteral("Olá"), QStringLiteral("Adeus")}},
        {QStringLiteral("GB"), {QStringLiteral("Hello"), QStringLiteral("Bye")}},
        {QStringLiteral("DE"), {QStringLiteral("Hallo"), QStringLiteral("Tschüss")}},
        {QString(otherCodes), {QStringLiteral("Fixed"), QStringLiteral("Fixed")}}};
    return lists;
}

// The rule is a template parameter, so the same lists can be read under each rule and a different
// result comes from the rule alone.
template <TextRule Rule>
struct Sample : TextTable<Sample<Rule>> {
    // The order counts: a key's position here is the position of its text in each list, so "hello"
    // reads the first string.
    static constexpr std::array<std::string_view, 2> keys = {"hello", "bye"};
    static const TextLists& lists() { return sampleLists(); }
    static constexpr TextRule rule = Rule;
    using TextTable<Sample<Rule>>::TextTable;
};

}  // namespace

class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    // A bare code and a tag with the same letters can part ways: BR stays BR, while pt_BR gives
    // PT.
    void languageCode_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("code");
        QTest::newRow("en_us") << "en_us"
                               << "US";
        QTest::newRow("en-US") << "en-US"
                               << "US";
        QTest::newRow("en") << "en"
                            << "GB";
        QTest::newRow("en-GB") << "en-GB"
                               << "GB";
        QTest::newRow("pt-PT") << "pt-PT"
                               << "PT";
        QTest::newRow("pt_BR") << "pt_BR"
                               << "PT";
        QTest::newRow("BR") << "BR"
                            << "BR";
        // GA after ES means Galician, but ga-IE is Irish, so the two letters cannot be mapped
        // without looking at the other part.
        QTest::newRow("ES-GA") << "ES-GA"
                               << "GL";
        QTest::newRow("es-gl") << "es-gl"
                               << "GL";
        QTest::newRow("gl-ES") << "gl-ES"
                               << "GL";
        QTest::newRow("ga-IE") << "ga-IE"
                               << "GA";
        QTest::newRow("es-CA") << "es-CA"
                               << "CA";
        QTest::newRow("ca-ES") << "ca-ES"
                               << "CA";
        QTest::newRow("EK") << "EK"
                            << "EU";
        QTest::newRow("es-ek") << "es-ek"
                               << "EU";
        QTest::newRow("eu-ES") << "eu-ES"
                               << "EU";
        QTest::newRow("es-ES") << "es-ES"
                               << "ES";
        QTest::newRow("nb-NO") << "nb-NO"
                               << "NB";
        // A language without texts still gives its own code. The fall to Portuguese comes later,
        // in the locale and in the text lookup.
        QTest::newRow("outside the fifteen") << "ja-JP"
                                             << "JA";
        QTest::newRow("code passes") << "DE"
                                     << "DE";
        QTest::newRow("empty") << ""
                               << "PT";
    }
    void languageCode() {
        QFETCH(QString, input);
        QFETCH(QString, code);
        // The qualified name is needed, because inside the class the slot of the same name hides
        // the free function.
        QCOMPARE(carvela::languageCode(input), code);
    }

    void locale_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_us") << "en_us"
                               << "en_US";
        QTest::newRow("GB") << "GB"
                            << "en_GB";
        QTest::newRow("pt_BR tag") << "pt_BR"
                                   << "pt_PT";
        // BR keeps a Brazilian locale although its texts are read from the Portuguese list.
        QTest::newRow("BR code") << "BR"
                                 << "pt_BR";
        QTest::newRow("eu-ES") << "eu-ES"
                               << "eu_ES";
        QTest::newRow("ES-GA") << "ES-GA"
                               << "gl_ES";
        QTest::newRow("nb-NO") << "nb-NO"
                               << "nb_NO";
        QTest::newRow("ga-IE") << "ga-IE"
                               << "ga_IE";
        QTest::newRow("unknown") << "ja-JP"
                                 << "pt_PT";
        QTest::newRow("empty") << ""
                               << "pt_PT";
    }
    void locale() {
        QFETCH(QString, language);
        QFETCH(QString, locale);
        QCOMPARE(RequestTexts(language).locale().name(), locale);
    }

    // Goes from tag to code, and from tag to locale and back. A language that fell back to
    // another's locale would return with the wrong tag.
    void everyInterfaceLanguageHasItsOwnLocale() {
        QCOMPARE(interfaceLanguages().size(), 15);
        QCOMPARE(supportedLocales().size(), 15);
        for (const Language& language : interfaceLanguages()) {
            QCOMPARE(carvela::languageCode(language.tag), language.code);
            QCOMPARE(localeTag(RequestTexts(language.tag).locale()), language.tag);
        }
    }

    void tableLookup_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("common");
        QTest::addColumn<QString>("withoutSubstitution");
        // There is no US list. The common rule puts GB in its place and finds "Hello"; without
        // substitution the lookup goes straight to Portuguese.
        QTest::newRow("US reads British") << "en-US"
                                          << "Hello"
                                          << "Olá";
        // Portuguese is both the substitute for BR and the last fallback, so the two rules agree
        // here.
        QTest::newRow("BR reads Portuguese") << "BR"
                                             << "Olá"
                                             << "Olá";
        QTest::newRow("own list") << "de-DE"
                                  << "Hallo"
                                  << "Hallo";
        QTest::newRow("missing list falls back") << "fr-FR"
                                                 << "Olá"
                                                 << "Olá";
        QTest::newRow("outside the fifteen") << "ja"
                                             << "Olá"
                                             << "Olá";
    }
    void tableLookup() {
        QFETCH(QString, language);
        QFETCH(QString, common);
        QFETCH(QString, withoutSubstitution);
        QCOMPARE(Sample<TextRule::Common>(language)["hello"], common);
        QCOMPARE(Sample<TextRule::NoSubstitution>(language)["hello"], withoutSubstitution);
    }

    void exactRuleHasNoFallbackButItsOwn() {
        using Exact = Sample<TextRule::Exact>;
        QCOMPARE(Exact("pt-PT")["hello"], QStringLiteral("Olá"));
        // Under the exact rule US does not borrow the GB list, nor BR the PT one; both read the
        // list for other codes.
        QCOMPARE(Exact("en-US")["hello"], QStringLiteral("Fixed"));
        QCOMPARE(Exact("BR")["hello"], QStringLiteral("Fixed"));
        QCOMPARE(Exact("fr-FR")["bye"], QStringLiteral("Fixed"));
    }

    // The toolkit's own captions read in every interface language but English.
    void toolkitCaptionsAreTranslated_data() {
        QTest::addColumn<QString>("tag");
        for (const Language& language : interfaceLanguages()) {
            QTest::newRow(qPrintable(language.tag)) << language.tag;
        }
    }
    void toolkitCaptionsAreTranslated() {
        QFETCH(QString, tag);
        const bool english = tag.startsWith(QLatin1String("en"));
        RequestTexts texts(tag);
        QLineEdit field;
        // This has to run before the translate calls below, which answer for the language in force
        // at that moment.
        localize(texts, &field);
        QCOMPARE(field.locale(), texts.locale());
        // translate returns the source text when it finds no translation, so an unchanged caption
        // counts as untranslated further down.
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        // The toolkit's save dialog, where the desktop offers none of its own.
        const QString fileName = QCoreApplication::translate("QFileDialog", "File &name:");
        const QString save = QCoreApplication::translate("QFileDialog", "&Save");
        const QString modified = QCoreApplication::translate("QFileSystemModel", "Date Modified");
        if (english) {
            QCOMPARE(cancel, QStringLiteral("Cancel"));
            QCOMPARE(fileName, QStringLiteral("File &name:"));
        } else {
            // One changed caption of the two is enough, so a language that spells one of them as
            // English does still passes. The three dialog captions must all differ.
            QVERIFY2(cancel != QLatin1String("Cancel") || paste != QLatin1String("&Paste"),
                     qPrintable(ToolkitTranslations::instance().currentName()));
            QVERIFY2(fileName != QLatin1String("File &name:") && save != QLatin1String("&Save") &&
                         modified != QLatin1String("Date Modified"),
                     qPrintable(ToolkitTranslations::instance().currentName() + ": " + fileName +
                                ", " + save + ", " + modified));
        }
    }
};

// QLineEdit is a widget and needs a QApplication, which a guiless main does not give.
CARVELA_TEST_MAIN(TestLanguages)
}  // namespace tst_languages
#include "tst_languages.moc"
