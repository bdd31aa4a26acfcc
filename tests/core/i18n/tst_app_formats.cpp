/*
 * Checks how amounts, plain numbers and measures are written in each language, and how the country
 * label shows a flag or the code itself. AppFormats takes a language code once, and its methods
 * then apply that language's separators, minus sign and symbol places. Most tests compare whole
 * strings, so a wrong kind of space fails as surely as a wrong digit. The label tests find child
 * widgets by object name, which makes those names part of what the widget must keep.
 */
#include "core/i18n/app_formats.h"
#include "support/test_main.h"
#include "ui/kit/country_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

namespace tst_app_formats {

using namespace carvela;

namespace {
// The symbols the locales write, spelled out so the tests read plainly.
const QString nbsp = QStringLiteral("\u00A0");
// French groups digits with this narrower space, not with the one above. The two look alike on
// screen but do not compare equal.
const QString narrowNbsp = QStringLiteral("\u202F");
// Norwegian and Swedish amounts use this sign, while the German, Dutch, Portuguese and US ones
// below keep the plain hyphen.
const QString minus = QStringLiteral("\u2212");
}  // namespace

class TestAppFormats : public QObject {
    Q_OBJECT
private slots:
    // Locale names take an underscore here, even when the language arrives as a tag with a hyphen.
    // An unknown code and an empty one both give pt_PT.
    void locales_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("locale");
        QTest::newRow("PT") << "PT"
                            << "pt_PT";
        QTest::newRow("tag") << "de-DE"
                             << "de_DE";
        QTest::newRow("US") << "US"
                            << "en_US";
        QTest::newRow("BR") << "BR"
                            << "pt_BR";
        QTest::newRow("NB") << "NB"
                            << "nb_NO";
        QTest::newRow("EU") << "EU"
                            << "eu_ES";
        QTest::newRow("unknown") << "XX"
                                 << "pt_PT";
        QTest::newRow("empty") << ""
                               << "pt_PT";
    }
    void locales() {
        QFETCH(QString, language);
        QFETCH(QString, locale);
        QCOMPARE(AppFormats(language).locale(), locale);
    }

    // Amounts are whole cents. The last two digits become the decimals, with zeros put in front
    // when there are too few: 5 gives 0,05 and 100 gives 1,00. The column is text because the last
    // row's 24 digits do not fit in a 64-bit integer.
    void cents_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("shown");
        QTest::newRow("de 123456789") << "DE"
                                      << "123456789" << false << "1.234.567,89";
        QTest::newRow("de negative") << "DE"
                                     << "123456789" << true << "-1.234.567,89";
        QTest::newRow("de 5") << "DE"
                              << "5" << false << "0,05";
        QTest::newRow("de 0") << "DE"
                              << "0" << false << "0,00";
        QTest::newRow("de 99") << "DE"
                               << "99" << false << "0,99";
        QTest::newRow("de 100") << "DE"
                                << "100" << false << "1,00";
        QTest::newRow("de 100000") << "DE"
                                   << "100000" << false << "1.000,00";
        // The sign comes from the flag and not from the amount, so zero keeps the minus it is
        // given.
        QTest::newRow("de negative zero") << "DE"
                                          << "0" << true << "-0,00";
        QTest::newRow("pt groups with a no-break space")
            << "PT"
            << "123456" << false << "1" + nbsp + "234,56";
        QTest::newRow("us") << "US"
                            << "123456789" << true << "-1,234,567.89";
        QTest::newRow("nb minus sign") << "NB"
                                       << "123456" << true << minus + "1" + nbsp + "234,56";
        QTest::newRow("fr narrow space") << "FR"
                                         << "123456" << false << "1" + narrowNbsp + "234,56";
        QTest::newRow("es groups four digits too") << "ES"
                                                   << "123456" << false << "1.234,56";
        QTest::newRow("beyond 64 bits")
            << "DE"
            << "123456789012345678901234" << false << "1.234.567.890.123.456.789.012,34";
    }
    void cents() {
        QFETCH(QString, language);
        QFETCH(QString, amount);
        QFETCH(bool, negative);
        QFETCH(QString, shown);
        QCOMPARE(AppFormats(language).cents(mpz_class(amount.toStdString()), negative), shown);
    }

    // Every row writes 1234.56, so only the separators and the places of symbol, minus and space
    // differ. US English puts the minus before the symbol; Norwegian and Dutch put it between the
    // symbol and the digits.
    void euros_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pt") << "PT" << false << "1" + nbsp + "234,56" + nbsp + "€";
        QTest::newRow("pt negative") << "PT" << true << "-1" + nbsp + "234,56" + nbsp + "€";
        QTest::newRow("de") << "DE" << false << "1.234,56" + nbsp + "€";
        QTest::newRow("de negative") << "DE" << true << "-1.234,56" + nbsp + "€";
        QTest::newRow("us") << "US" << false << "€1,234.56";
        QTest::newRow("us negative") << "US" << true << "-€1,234.56";
        QTest::newRow("nb: minus after the symbol")
            << "NB" << true << "€" + nbsp + minus + "1" + nbsp + "234,56";
        QTest::newRow("nl") << "NL" << true << "€" + nbsp + "-1.234,56";
        QTest::newRow("sv") << "SV" << true << minus + "1" + nbsp + "234,56" + nbsp + "€";
    }
    void euros() {
        QFETCH(QString, language);
        QFETCH(bool, negative);
        QFETCH(QString, shown);
        QCOMPARE(AppFormats(language).euros(123456, negative), shown);
    }

    void numbersAndPercent() {
        QCOMPARE(AppFormats("DE").number(3, 1234.5), QStringLiteral("1.234,500"));
        QCOMPARE(AppFormats("US").number(0, 1234.4), QStringLiteral("1,234"));
        // 12.5 has an exact binary form, so this is a true tie; rounding half up would show 13.
        QCOMPARE(AppFormats("PT").number(0, 12.5), QStringLiteral("12"));  // half to even
        // percent takes 75 for 75 %, not 0.75, and writes one decimal. Basque puts the sign in
        // front.
        QCOMPARE(AppFormats("DE").percent(75), "75,0" + nbsp + "%");
        QCOMPARE(AppFormats("US").percent(12.34), QStringLiteral("12.3%"));
        QCOMPARE(AppFormats("EU").percent(75), "%" + nbsp + "75,0");
    }

    // Four digits group like five: money and measures are written one way.
    void numbersGroupFourDigitsToo() {
        // Common locale data for Spanish and European Portuguese leaves four digits ungrouped, so
        // formatting by those rules alone would give 7920,000 here.
        QCOMPARE(AppFormats("PT").number(3, 7920), "7" + nbsp + "920,000");
        QCOMPARE(AppFormats("ES").number(0, 1234), QStringLiteral("1.234"));
        QCOMPARE(AppFormats("PT").cents(792000), "7" + nbsp + "920,00");
    }

    // A decimal is read as a whole number and a count of decimals: 14.580 becomes 14580 with 3,
    // which keeps the last zero, and -0.5 becomes -5 with 1. Spaces around the text are ignored,
    // but a comma, an inner space or an exponent refuses the whole text instead of reading part of
    // it.
    void readsTheBackOfficesDecimals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("unscaled");
        QTest::addColumn<int>("decimals");
        QTest::newRow("tonnes") << "14.580" << true << "14580" << 3;
        QTest::newRow("whole") << " 14580 " << true << "14580" << 0;
        QTest::newRow("negative") << "-0.5" << true << "-5" << 1;
        QTest::newRow("point first") << ".25" << true << "25" << 2;
        QTest::newRow("comma") << "14,580" << false << "" << 0;
        QTest::newRow("grouped") << "14 580" << false << "" << 0;
        QTest::newRow("exponent") << "1e3" << false << "" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
        QTest::newRow("point alone") << "." << false << "" << 0;
    }
    void readsTheBackOfficesDecimals() {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(QString, unscaled);
        QFETCH(int, decimals);
        const auto amount = readDecimalAmount(text);
        QCOMPARE(amount.has_value(), reads);
        // A refused text leaves the optional empty, and looking into an empty one is undefined.
        if (reads) {
            QCOMPARE(QString::fromStdString(amount->unscaled.get_str()), unscaled);
            QCOMPARE(amount->decimals, decimals);
        }
    }

    // The same marks change meaning between languages: in English 14.580 t has decimals and 14,580
    // kg has grouped thousands, while German swaps the two. The input uses a point in every row.
    void quantitiesAndWeightsCarryTheirUnit_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("weight");
        QTest::newRow("PT") << "PT"
                            << "14,580" + nbsp + "t"
                            << "14" + nbsp + "580" + nbsp + "kg";
        QTest::newRow("DE") << "DE"
                            << "14,580" + nbsp + "t"
                            << "14.580" + nbsp + "kg";
        QTest::newRow("GB") << "GB"
                            << "14.580" + nbsp + "t"
                            << "14,580" + nbsp + "kg";
        QTest::newRow("FI") << "FI"
                            << "14,580" + nbsp + "t"
                            << "14" + nbsp + "580" + nbsp + "kg";
    }
    void quantitiesAndWeightsCarryTheirUnit() {
        QFETCH(QString, language);
        QFETCH(QString, quantity);
        QFETCH(QString, weight);
        const AppFormats formats(language);
        QCOMPARE(formats.quantity("14.580"), quantity);
        QCOMPARE(formats.weight("14580"), weight);
        // What does not read as a decimal is shown as it came.
        QCOMPARE(formats.quantity("2 paletes"), QStringLiteral("2 paletes"));
        QCOMPARE(formats.weight(""), QString());
    }

    // Every interface language puts its own unit around the app's digits.
    void everyLanguageWritesTheUnits() {
        for (const QString code : {"PT", "ES", "GL", "EU", "CA", "GB", "FR", "DE", "IT", "NL", "GA",
                                   "SV", "DA", "FI", "NB"}) {
            const AppFormats formats(code);
            const QString tonnes = formats.quantity("1234.5");
            QVERIFY2(tonnes.contains(formats.unitSymbol(MeasureUnit::Tonne)), qPrintable(tonnes));
            // The match starts at 234 because the mark between 1 and 234 differs by language.
            QVERIFY2(tonnes.contains("234" + formats.decimal().decimal + "5"), qPrintable(tonnes));
            QVERIFY2(!formats.unitSymbol(MeasureUnit::Kilogram).isEmpty(), qPrintable(code));
            QVERIFY2(formats.weight("-12").contains(formats.decimal().minus + "12"),
                     qPrintable(code));
        }
    }

    void symbols() {
        const DecimalSymbols nb = AppFormats("NB").decimal();
        QCOMPARE(nb.decimal, QStringLiteral(","));
        QCOMPARE(nb.grouping, nbsp);
        QCOMPARE(nb.minus, minus);
        QCOMPARE(AppFormats("GB").decimal().grouping, QStringLiteral(","));
    }

    void countryLabelWithFlag() {
        CountryLabel label(QStringLiteral("PT"), QStringLiteral("Porto"));
        auto* flag = label.findChild<QLabel*>(QStringLiteral("country-flag"));
        QVERIFY(flag);
        QCOMPARE(flag->size(), QSize(20, 14));
        QVERIFY(!flag->pixmap().isNull());
        QVERIFY(!label.findChild<QLabel*>(QStringLiteral("country-code")));
        QCOMPARE(label.findChild<QLabel*>(QStringLiteral("country-text"))->text(),
                 QStringLiteral("Porto"));
        // The code arrives in capitals, but the flag files have lower-case names, and Qt resource
        // paths are case-sensitive.
        QCOMPARE(CountryLabel::flagPath(QStringLiteral("PT")),
                 QStringLiteral(":/assets/flags/pt.png"));
    }

    void countryLabelWithoutFlag_data() {
        QTest::addColumn<QString>("country");
        // XX has the shape of a code but no image. ../pt would lead out of the flags folder if it
        // were put into the path as it stands. Both show the given text in place of a flag.
        QTest::newRow("no such flag") << "XX";
        QTest::newRow("not a code") << "../pt";
    }
    void countryLabelWithoutFlag() {
        QFETCH(QString, country);
        QFont bold;
        bold.setBold(true);
        CountryLabel label(country, QStringLiteral("Vigo"), bold);
        QVERIFY(!label.findChild<QLabel*>(QStringLiteral("country-flag")));
        auto* code = label.findChild<QLabel*>(QStringLiteral("country-code"));
        QVERIFY(code);
        QCOMPARE(code->text(), country);
        QCOMPARE(code->font().pixelSize(), 11);
        QVERIFY(label.findChild<QLabel*>(QStringLiteral("country-text"))->font().bold());
    }

    void countryLabelWithoutCountry() {
        // A spacer is a layout item too, so a count of one rules out a gap as well as a mark.
        CountryLabel label(QString(), QStringLiteral("Lisboa"));
        // The text alone: no mark and no gap before it.
        QCOMPARE(label.layout()->count(), 1);
        QVERIFY(!label.findChild<QLabel*>(QStringLiteral("country-code")));
        QVERIFY(!label.findChild<QLabel*>(QStringLiteral("country-flag")));
    }

    void flagsAreShippedForCountryCodes() {
        for (const char* code :
             {"pt", "es", "fr", "de", "gb", "ie", "no", "se", "dk", "fi", "nl"}) {
            // QPixmap gives a null image for a missing resource and raises no error, so a flag
            // left out of the resources has to be looked for like this.
            QVERIFY2(!QPixmap(CountryLabel::flagPath(QString::fromLatin1(code))).isNull(), code);
        }
    }
};

// Widgets and pixmaps need a GUI application object, so this class cannot use the guiless main of
// the other tests.
CARVELA_TEST_MAIN(TestAppFormats)
}  // namespace tst_app_formats
#include "tst_app_formats.moc"
