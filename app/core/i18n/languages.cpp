/*
 * Holds the table of interface languages and converts between the three ways a language is written
 * here: a tag such as "pt-PT", a two-letter code such as "PT", and a QLocale. Free text goes
 * through languageCode first, its result goes to localeOfCode, and localeTag turns the locale back
 * into a tag. The tables are function-local statics, built on first use and then shared by
 * reference.
 */
#include "core/i18n/languages.h"

#include <QHash>

namespace carvela {

// The code column equals what languageCode gives for the tag in the same row: "gl-ES" gives "GL",
// "en-GB" gives "GB". Keep the two in step when adding a row. "US" and "BR" have locales in
// localeOfCode but no row here.
const QList<Language>& interfaceLanguages() {
    static const QList<Language> languages = {
        {QStringLiteral("pt-PT"), QStringLiteral("Português"), QStringLiteral("PT")},
        {QStringLiteral("es-ES"), QStringLiteral("Castellano"), QStringLiteral("ES")},
        {QStringLiteral("gl-ES"), QStringLiteral("Galego"), QStringLiteral("GL")},
        {QStringLiteral("eu-ES"), QStringLiteral("Euskara"), QStringLiteral("EU")},
        {QStringLiteral("ca-ES"), QStringLiteral("Català"), QStringLiteral("CA")},
        {QStringLiteral("en-GB"), QStringLiteral("English"), QStringLiteral("GB")},
        {QStringLiteral("fr-FR"), QStringLiteral("Français"), QStringLiteral("FR")},
        {QStringLiteral("de-DE"), QStringLiteral("Deutsch"), QStringLiteral("DE")},
        {QStringLiteral("it-IT"), QStringLiteral("Italiano"), QStringLiteral("IT")},
        {QStringLiteral("nl-NL"), QStringLiteral("Nederlands"), QStringLiteral("NL")},
        {QStringLiteral("ga-IE"), QStringLiteral("Gaeilge"), QStringLiteral("GA")},
        {QStringLiteral("sv-SE"), QStringLiteral("Svenska"), QStringLiteral("SV")},
        {QStringLiteral("da-DK"), QStringLiteral("Dansk"), QStringLiteral("DA")},
        {QStringLiteral("fi-FI"), QStringLiteral("Suomi"), QStringLiteral("FI")},
        {QStringLiteral("nb-NO"), QStringLiteral("Norsk bokmål"), QStringLiteral("NB")},
    };
    return languages;
}

// The same fifteen languages as interfaceLanguages, in another order (English is second here,
// sixth there), so an index into one list must not be used on the other.
const QList<QLocale>& supportedLocales() {
    static const QList<QLocale> locales = [] {
        QList<QLocale> result;
        for (const char* tag :
             {"pt-PT", "en-GB", "es-ES", "gl-ES", "ca-ES", "eu-ES", "fr-FR", "de-DE", "it-IT",
              "nl-NL", "ga-IE", "sv-SE", "da-DK", "fi-FI", "nb-NO"}) {
            result << QLocale(QString::fromLatin1(tag));
        }
        return result;
    }();
    return locales;
}

// The lookup is exact and case-sensitive, which is why the code must come from languageCode: "de"
// would miss and read as Portuguese.
QLocale localeOfCode(const QString& code) {
    static const QHash<QString, QLocale> locales = {
        {QStringLiteral("ES"), QLocale(QLocale::Spanish, QLocale::Spain)},
        {QStringLiteral("GL"), QLocale(QLocale::Galician, QLocale::Spain)},
        {QStringLiteral("CA"), QLocale(QLocale::Catalan, QLocale::Spain)},
        {QStringLiteral("EU"), QLocale(QLocale::Basque, QLocale::Spain)},
        {QStringLiteral("NL"), QLocale(QLocale::Dutch, QLocale::Netherlands)},
        {QStringLiteral("GA"), QLocale(QLocale::Irish, QLocale::Ireland)},
        {QStringLiteral("SV"), QLocale(QLocale::Swedish, QLocale::Sweden)},
        {QStringLiteral("DA"), QLocale(QLocale::Danish, QLocale::Denmark)},
        {QStringLiteral("FI"), QLocale(QLocale::Finnish, QLocale::Finland)},
        {QStringLiteral("NB"), QLocale(QLocale::NorwegianBokmal, QLocale::Norway)},
        {QStringLiteral("GB"), QLocale(QLocale::English, QLocale::UnitedKingdom)},
        {QStringLiteral("US"), QLocale(QLocale::English, QLocale::UnitedStates)},
        {QStringLiteral("FR"), QLocale(QLocale::French, QLocale::France)},
        {QStringLiteral("DE"), QLocale(QLocale::German, QLocale::Germany)},
        {QStringLiteral("IT"), QLocale(QLocale::Italian, QLocale::Italy)},
        {QStringLiteral("BR"), QLocale(QLocale::Portuguese, QLocale::Brazil)},
    };
    // "PT" has no entry of its own and takes this default along with unknown codes.
    return locales.value(code, QLocale(QLocale::Portuguese, QLocale::Portugal));
}

// Both parts are written out, so German in Germany gives "de-DE", not "de".
QString localeTag(const QLocale& locale) {
    // bcp47Name() drops the territory where it is the language's default.
    return QLocale::languageToCode(locale.language()) + QLatin1Char('-') +
           QLocale::territoryToCode(locale.territory());
}

// The special cases run before the general cut at the dash because they depend on what follows it:
// "ES-GL" would otherwise end as "ES" and "EN-US" as "EN".
QString languageCode(const QString& language) {
    QString t = language;
    // Underscores become dashes and letters upper case first, so "pt_BR" and "pt-br" both reach
    // the tests below as "PT-BR".
    t.replace(QLatin1Char('_'), QLatin1Char('-'));
    t = t.toUpper();
    if (t.startsWith(QLatin1String("EN"))) {
        // English without "US" is British: "en", "en-GB" and "en-AU" all give "GB".
        return t.contains(QLatin1String("US")) ? QStringLiteral("US") : QStringLiteral("GB");
    }
    if (t == QLatin1String("ES-CA") || t.startsWith(QLatin1String("CA"))) {
        return QStringLiteral("CA");
    }
    // "ES-GA" means Galician, while a bare "GA" or "ga-IE" passes this test and stays Irish, "GA".
    if (t == QLatin1String("ES-GL") || t == QLatin1String("ES-GA") ||
        t.startsWith(QLatin1String("GL"))) {
        return QStringLiteral("GL");
    }
    if (t == QLatin1String("EK") || t == QLatin1String("ES-EK") ||
        t.startsWith(QLatin1String("EU"))) {
        return QStringLiteral("EU");
    }
    if (t.isEmpty()) {
        return QStringLiteral("PT");
    }
    // What is left keeps the part before the dash, or the whole text if there is none: "PT-BR"
    // gives "PT", while a bare "BR" or "US" stays as it is.
    const qsizetype dash = t.indexOf(QLatin1Char('-'));
    return dash < 0 ? t : t.left(dash);
}

}  // namespace carvela
