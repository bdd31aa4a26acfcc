/*
 * Turns exact amounts, doubles and back-office text into display strings for the language an
 * AppFormats object holds. Each call derives a locale name from that language and takes the
 * symbols or the pattern for it from ICU. Exact amounts are GMP integers whose digits are laid out
 * here and then set into the pattern ICU gave for a small sample number, so they never pass
 * through a double; doubles are formatted by ICU itself. Decimal symbols and unit patterns are
 * kept in two process-wide tables, each behind its own mutex, and shared by all objects and
 * threads.
 */
#include "core/i18n/app_formats.h"

#include "core/i18n/languages.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>

namespace carvela {

namespace {

// Both sides hold UTF-16, so the buffer can be read as QChar without conversion. ICU does not
// promise a terminating zero in getBuffer(), which is why the length is passed along. QString
// copies the characters, so the result may outlive `text`.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Takes a name such as "pt_PT", which ICU splits at the underscore into language and country. The
// Latin-1 bytes live only until the end of this statement; icu::Locale keeps its own copy.
icu::Locale icuLocale(const QString& locale) {
    return icu::Locale(locale.toLatin1().constData());
}

// ICU reports errors through `status` instead of throwing, and a call that receives a failed
// status does nothing, so one check after both calls covers them. On failure the bare number in
// Qt's C-locale form comes back, without unit or grouping.
QString format(const icu::number::LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    // toString() reads the same `status` that formatDouble() may have set, so an error in the
    // first step carries through to the check below.
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    return U_FAILURE(status) ? QString::number(value) : fromIcu(text);
}

// Digits grouped by threes from the right with `separator`.
QString groupedDigits(const QString& digits, const QString& separator) {
    // The separator goes in where the number of digits still to come is a multiple of three. For
    // "14580" that happens at i = 2, with three digits left, giving "14" + separator + "580". The
    // test i > 0 keeps "123456" from starting with a separator. The input must be bare digits: a
    // sign would be counted as one of them.
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += separator;
        }
        grouped += digits[i];
    }
    return grouped;
}

// Every value other than Tonne is taken as kilograms, so a new unit needs its own case here.
icu::MeasureUnit icuUnit(MeasureUnit unit) {
    return unit == MeasureUnit::Tonne ? icu::MeasureUnit::getTonne()
                                      : icu::MeasureUnit::getKilogram();
}

// The locale's short pattern of a unit around the number 20 ("20 t"), a
// number whose plural form is "other" in every interface language.
QString unitPattern(const QString& locale, MeasureUnit unit) {
    // Made once per locale and unit: a list formats thousands of quantities
    // at a time, and ICU reads its resources for each formatter.
    static QMutex guard;
    // Keyed by locale and unit together, since "t" and "kg" patterns of one locale are different
    // entries. Nothing is ever removed, so the table grows to at most two entries per locale in
    // use.
    static QHash<QPair<QString, int>, QString> made;
    // Held through both the lookup and the making of a pattern, so two threads asking for the same
    // new key do not both build it, and the table is never read while another thread inserts.
    const QMutexLocker lock(&guard);
    const QPair<QString, int> key{locale, int(unit)};
    if (const auto found = made.constFind(key); found != made.cend()) {
        // Returns a copy taken under the lock. The callers edit their copy in place, which leaves
        // the stored pattern as it was.
        return *found;
    }
    // The sample number 20 is also a marker: withUnit and unitSymbol search the result for the two
    // characters "20" to find where the number stands. Changing the sample means changing both of
    // them.
    const QString pattern = format(icu::number::NumberFormatter::withLocale(icuLocale(locale))
                                       .unit(icuUnit(unit))
                                       .unitWidth(UNUM_UNIT_WIDTH_SHORT),
                                   20);
    made.insert(key, pattern);
    return pattern;
}

}  // namespace

// Splits the text into sign, whole digits and fraction digits, then joins the two digit runs into
// one integer and remembers how many digits followed the point. For "-12.5" the runs are "12" and
// "5", so the result is -125 with 1 decimal. No floating point is involved, so the number of
// digits is not limited by a double's precision.
std::optional<DecimalAmount> readDecimalAmount(const QString& text) {
    // Sign, whole part and fraction are all optional here so that ".5" and "5." both match. The
    // pattern therefore also matches an empty text, a lone sign and a lone point, which the check
    // for two empty parts turns away.
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto match = plain.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString whole = match.captured(2);
    // Empty both when there is no point and when nothing follows it, so "5" and "5." give the same
    // amount with 0 decimals.
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty()) {
        return std::nullopt;
    }
    DecimalAmount amount;
    // Trailing zeros count: "14.580" has 3 decimals and "14.58" has 2. They are the same value but
    // compare unequal as DecimalAmount, and each is displayed with the decimals it came with.
    amount.decimals = int(fraction.size());
    const QString digits = whole + fraction;
    amount.unscaled = mpz_class(digits.toStdString());
    // The sign is applied after the digits are read; a plus needs no action. A GMP zero has no
    // sign, so "-0" ends up as plain 0.
    if (match.captured(1) == QLatin1String("-")) {
        amount.unscaled = -amount.unscaled;
    }
    return amount;
}

// Joins the two codes with an underscore, the form icuLocale hands to ICU. The same string is the
// key of the unit pattern table, so languages that lead to one locale share their patterns.
QString AppFormats::locale() const {
    const QLocale held = localeOfCode(languageCode(m_language));
    return QLocale::languageToCode(held.language()) + QLatin1Char('_') +
           QLocale::territoryToCode(held.territory());
}

DecimalSymbols AppFormats::decimal() const {
    // Made once per language: ICU reads its resources for each set of
    // symbols, and a list formats thousands of amounts at a time.
    static QMutex guard;
    static QHash<QString, DecimalSymbols> made;
    // The mutex is not recursive. locale() is called while it is held, so locale() must not come
    // to call decimal().
    const QMutexLocker lock(&guard);
    if (const auto found = made.constFind(m_language); found != made.cend()) {
        return *found;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icuLocale(locale()), status);
    // These symbols stay in place if ICU cannot supply the locale's own, so the amounts are still
    // written with separators and a sign.
    DecimalSymbols result{QStringLiteral(","), QStringLiteral("."), QStringLiteral("-")};
    // True for ICU warnings as well, such as the one that says default data was used; the fallback
    // is kept for real errors only.
    if (U_SUCCESS(status)) {
        using S = icu::DecimalFormatSymbols;
        result = {fromIcu(symbols.getSymbol(S::kDecimalSeparatorSymbol)),
                  fromIcu(symbols.getSymbol(S::kGroupingSeparatorSymbol)),
                  fromIcu(symbols.getSymbol(S::kMinusSignSymbol))};
    }
    // Stored whether the symbols came from ICU or from the fallback, so a language whose lookup
    // failed is not tried again while the program runs.
    made.insert(m_language, result);
    return result;
}

// Expects the magnitude in `amount` and the sign in `negative`. The minus follows the flag alone
// and is not derived from the number.
QString AppFormats::cents(const mpz_class& amount, bool negative) const {
    const DecimalSymbols symbols = decimal();
    mpz_class whole;
    mpz_class fraction;
    // Splits the cents into euros and a remainder from 0 to 99 in one exact step: 123456 gives
    // 1234 and 56. The division rounds down, so a negative amount would not split into the digits
    // a reader expects: -5 would give -1 and 95.
    mpz_fdiv_qr_ui(whole.get_mpz_t(), fraction.get_mpz_t(), amount.get_mpz_t(), 100);
    // Groups of three from the right, whatever the locale's own grouping.
    const QString grouped =
        groupedDigits(QString::fromStdString(whole.get_str()), symbols.grouping);
    // The remainder is padded to two digits, or 5 cents would read as 50: 5 splits into 0 and 5
    // and must come out as 0, the decimal separator and "05".
    return (negative ? symbols.minus : QString()) + grouped + symbols.decimal +
           QString::fromStdString(fraction.get_str()).rightJustified(2, QLatin1Char('0'));
}

// Lets ICU format exactly one euro, plus or minus, to learn where the locale puts the symbol, the
// spaces and the sign, then swaps that sample for the real digits. The amount itself is never
// handed to ICU, which keeps large sums exact. As in cents, `amount` is a magnitude and `negative`
// gives the sign.
QString AppFormats::euros(const mpz_class& amount, bool negative) const {
    UErrorCode status = U_ZERO_ERROR;
    // The currency brings its own two decimals, so the sample is written as "1,00" or "1.00", the
    // form searched for below.
    const auto formatter = icu::number::NumberFormatter::withLocale(icuLocale(locale()))
                               .unit(icu::CurrencyUnit(u"EUR", status));
    QString one =
        U_FAILURE(status) ? QStringLiteral("1,00 €") : format(formatter, negative ? -1 : 1);
    // Only the fixed fallback text lacks a sign. On the ICU path the sample was -1, so the
    // locale's minus is already in it and a second one must not be added.
    if (U_FAILURE(status) && negative) {
        one.prepend(decimal().minus);
    }
    // The locale's pattern around the app's own digits.
    static const QRegularExpression oneEuro(QStringLiteral("1[.,]00"));
    const auto match = oneEuro.match(one);
    if (!match.hasMatch()) {
        return one;
    }
    // Called without the sign, because the surrounding pattern already carries it. With "1,00 €"
    // as the pattern and 123456 cents, the four characters "1,00" are replaced by the grouped
    // 1234, the decimal separator and "56", and " €" stays.
    return one.replace(match.capturedStart(), match.capturedLength(), cents(amount));
}

// The value is rounded to the requested decimals by ICU's default rule, half to even, so an exact
// 0.125 with 2 decimals shows 0.12. Missing decimals are filled with zeros: 3 with 2 decimals
// shows 3.00 in the locale's symbols.
QString AppFormats::number(int decimals, double value) const {
    return format(icu::number::NumberFormatter::withLocale(icuLocale(locale()))
                      .precision(icu::number::Precision::fixedFraction(decimals))
                      .grouping(UNUM_GROUPING_ON_ALIGNED),
                  value);
}

// Works on the digits as text, so the value is shown with exactly the decimals it was read with
// and is never rounded. The sign is set aside first and put back last, since grouping and padding
// count digits only.
QString AppFormats::measure(const DecimalAmount& amount, MeasureUnit unit) const {
    const DecimalSymbols symbols = decimal();
    const bool negative = amount.unscaled < 0;
    // abs() on an mpz_class yields an unevaluated expression, so it is turned into an mpz_class
    // before its digits can be asked for.
    QString digits = QString::fromStdString(mpz_class(abs(amount.unscaled)).get_str());
    // Guarantees at least one digit before the decimal separator. With 3 decimals, 5 has one digit
    // and receives 3 - 1 + 1 = 3 zeros, becoming "0005", which splits into "0" and "005". The
    // comparison includes equality because "580" would otherwise leave nothing in front: it
    // becomes "0580" and then 0 and 580.
    if (digits.size() <= amount.decimals) {
        digits = QString(amount.decimals - digits.size() + 1, QLatin1Char('0')) + digits;
    }
    // Index of the first decimal digit: for "14580" with 3 decimals it is 2, so "14" is grouped
    // and "580" follows the separator ungrouped.
    const qsizetype point = digits.size() - amount.decimals;
    QString number = groupedDigits(digits.left(point), symbols.grouping);
    // A whole amount gets no trailing separator.
    if (amount.decimals > 0) {
        number += symbols.decimal + digits.mid(point);
    }
    if (negative && amount.unscaled != 0) {
        number.prepend(symbols.minus);
    }
    return withUnit(number, unit);
}

// For values that exist only as doubles. Unlike the exact overload, it rounds to `decimals`.
QString AppFormats::measure(int decimals, double value, MeasureUnit unit) const {
    return withUnit(number(decimals, value), unit);
}

// `number` must be finished text, with grouping, decimals and sign, since it is inserted as it
// stands.
QString AppFormats::withUnit(const QString& number, MeasureUnit unit) const {
    // A no-break space: a wrapped label never leaves the unit on a line alone.
    QString pattern = unitPattern(locale(), unit).replace(QLatin1Char(' '), QChar(0x00A0));
    const qsizetype at = pattern.indexOf(QStringLiteral("20"));
    if (at < 0) {
        return number + QChar(0x00A0) + unitSymbol(unit);
    }
    // Replaces the two sample digits and keeps what the locale wrote around them: "20 t" with the
    // number "14,580" becomes "14,580 t". A locale that puts the unit first would keep it first.
    return pattern.replace(at, 2, number);
}

// Takes the unit from the same pattern that withUnit fills, so headings and values abbreviate it
// alike. "20 t" loses its "20" and the remaining space, leaving "t".
QString AppFormats::unitSymbol(MeasureUnit unit) const {
    QString symbol = unitPattern(locale(), unit).replace(QLatin1Char(' '), QChar(0x00A0));
    symbol.remove(QStringLiteral("20"));
    return symbol.trimmed();  // the spaces around the number, no-break ones too
}

// Joins caption and unit with an ordinary space, so unlike in withUnit a narrow heading may wrap
// in front of the bracket.
QString AppFormats::captionWithUnit(const QString& caption, MeasureUnit unit) const {
    return caption + QStringLiteral(" (") + unitSymbol(unit) + QLatin1Char(')');
}

// The number is taken to be in tonnes already; nothing is converted. "14.580" is shown as a
// measured amount, while "12,5" has a comma, fails to read and comes back untouched.
QString AppFormats::quantity(const QString& text) const {
    const auto amount = readDecimalAmount(text);
    return amount ? measure(*amount, MeasureUnit::Tonne) : text;
}

// Same path as quantity, with the number taken as kilograms.
QString AppFormats::weight(const QString& text) const {
    const auto amount = readDecimalAmount(text);
    return amount ? measure(*amount, MeasureUnit::Kilogram) : text;
}

// The percent unit adds the sign without scaling: 75 shows as 75 with one decimal, and 0.5 as half
// a percent. A ratio has to be multiplied by 100 before the call.
QString AppFormats::percent(double value) const {
    return format(icu::number::NumberFormatter::withLocale(icuLocale(locale()))
                      .unit(icu::NoUnit::percent())
                      .precision(icu::number::Precision::fixedFraction(1)),
                  value);
}

}  // namespace carvela
