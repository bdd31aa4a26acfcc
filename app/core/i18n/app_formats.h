#pragma once

#include <gmpxx.h>
#include <QString>

namespace carvela {

// The number symbols of a locale's standard decimal pattern.
struct DecimalSymbols {
    QString decimal;   // decimal separator
    QString grouping;  // grouping separator
    QString minus;     // minus sign (not always the ASCII hyphen)
};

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
    // A number in the locale's decimal pattern with exactly that many decimals.
    QString number(int decimals, double value) const;
    // A percentage (75 is 75 %) in the locale's percent pattern with one decimal.
    QString percent(double value) const;

    const QString& language() const { return m_language; }

private:
    QString m_language;
};

}  // namespace carvela
