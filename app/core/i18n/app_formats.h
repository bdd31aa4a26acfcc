#pragma once

#include <gmpxx.h>
#include <QString>
#include <optional>

namespace carvela {

// The number symbols of a locale's standard decimal pattern.
struct DecimalSymbols {
    QString decimal;   // decimal separator
    QString grouping;  // grouping separator
    QString minus;     // minus sign (not always the ASCII hyphen)
};

// An exact decimal as the back office writes it: `unscaled` units of
// 10^-decimals ("14.580" is 14580 with 3 decimals).
struct DecimalAmount {
    mpz_class unscaled;
    int decimals = 0;

    bool operator==(const DecimalAmount&) const = default;
};

// Reads a plain decimal with a point ("14.580", "-3", " 12.5 "); nullopt for
// anything else (a comma, grouping, an exponent, letters).
std::optional<DecimalAmount> readDecimalAmount(const QString& text);

// The units that quantities and weights are measured in.
enum class MeasureUnit { Tonne, Kilogram };

// Money and number display in the locale of a language value. Built per
// use from the language; nothing is cached.
class AppFormats {
public:
    // The Session's Lingua ("PT" when the Session has none).
    explicit AppFormats(QString language = QStringLiteral("PT"))
        : m_language(std::move(language)) {}

    // "pt_PT": the locale of the language's code, language and country.
    QString locale() const;
    // The symbols of the locale's decimal pattern.
    DecimalSymbols decimal() const;

    // A whole number of cents as a plain amount: grouped by threes, two
    // decimals, the locale's minus sign in front when negative.
    QString cents(const mpz_class& amount, bool negative = false) const;
    // The same amount in the locale's euro pattern (symbol and sign where it puts them).
    QString euros(const mpz_class& amount, bool negative = false) const;
    // A number in the locale's decimal pattern with exactly that many
    // decimals, grouped by threes like money (a locale that leaves four
    // digits ungrouped would write 7920 beside 34 460).
    QString number(int decimals, double value) const;
    // An exact decimal with its decimals, grouped by threes, and the unit
    // where the locale writes it ("14,580 t", "14 580 kg").
    QString measure(const DecimalAmount& amount, MeasureUnit unit) const;
    // A number as `number` writes it, with the unit.
    QString measure(int decimals, double value, MeasureUnit unit) const;
    // The unit alone, as the locale abbreviates it ("t", "kg").
    QString unitSymbol(MeasureUnit unit) const;
    // A caption naming its unit, as a field or a column heading does: "Quantidade (t)".
    QString captionWithUnit(const QString& caption, MeasureUnit unit) const;
    // A quantity (tonnes) or a weight (kilograms) as the back office sent
    // it: measured when it reads as a decimal, otherwise the text as it came.
    QString quantity(const QString& text) const;
    QString weight(const QString& text) const;
    // A percentage (75 is 75 %) in the locale's percent pattern with one decimal.
    QString percent(double value) const;

    const QString& language() const { return m_language; }

private:
    QString withUnit(const QString& number, MeasureUnit unit) const;

    QString m_language;
};

}  // namespace carvela
