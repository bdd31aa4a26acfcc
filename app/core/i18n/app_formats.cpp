#include "core/i18n/app_formats.h"

#include "core/i18n/languages.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>
#include <QLocale>
#include <QRegularExpression>

namespace carvela {

namespace {

QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale icuLocale(const QString& locale) {
    return icu::Locale(locale.toLatin1().constData());
}

QString format(const icu::number::LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    return U_FAILURE(status) ? QString::number(value) : fromIcu(text);
}

}  // namespace

QString AppFormats::locale() const {
    const QLocale held = localeOfCode(languageCode(m_language));
    return QLocale::languageToCode(held.language()) + QLatin1Char('_') +
           QLocale::territoryToCode(held.territory());
}

DecimalSymbols AppFormats::decimal() const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icuLocale(locale()), status);
    if (U_FAILURE(status)) {
        return {QStringLiteral(","), QStringLiteral("."), QStringLiteral("-")};
    }
    using S = icu::DecimalFormatSymbols;
    return {fromIcu(symbols.getSymbol(S::kDecimalSeparatorSymbol)),
            fromIcu(symbols.getSymbol(S::kGroupingSeparatorSymbol)),
            fromIcu(symbols.getSymbol(S::kMinusSignSymbol))};
}

QString AppFormats::cents(const mpz_class& amount, bool negative) const {
    const DecimalSymbols symbols = decimal();
    mpz_class whole;
    mpz_class fraction;
    mpz_fdiv_qr_ui(whole.get_mpz_t(), fraction.get_mpz_t(), amount.get_mpz_t(), 100);
    const QString digits = QString::fromStdString(whole.get_str());
    // Groups of three from the right, whatever the locale's own grouping.
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 * symbols.grouping.size());
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += symbols.grouping;
        }
        grouped += digits[i];
    }
    return (negative ? symbols.minus : QString()) + grouped + symbols.decimal +
           QString::fromStdString(fraction.get_str()).rightJustified(2, QLatin1Char('0'));
}

QString AppFormats::euros(const mpz_class& amount, bool negative) const {
    UErrorCode status = U_ZERO_ERROR;
    const auto formatter = icu::number::NumberFormatter::withLocale(icuLocale(locale()))
                               .unit(icu::CurrencyUnit(u"EUR", status));
    QString one =
        U_FAILURE(status) ? QStringLiteral("1,00 €") : format(formatter, negative ? -1 : 1);
    if (U_FAILURE(status) && negative) {
        one.prepend(decimal().minus);
    }
    // The locale's pattern around the app's own digits.
    static const QRegularExpression oneEuro(QStringLiteral("1[.,]00"));
    const auto match = oneEuro.match(one);
    if (!match.hasMatch()) {
        return one;
    }
    return one.replace(match.capturedStart(), match.capturedLength(), cents(amount));
}

QString AppFormats::number(int decimals, double value) const {
    return format(icu::number::NumberFormatter::withLocale(icuLocale(locale()))
                      .precision(icu::number::Precision::fixedFraction(decimals)),
                  value);
}

QString AppFormats::percent(double value) const {
    return format(icu::number::NumberFormatter::withLocale(icuLocale(locale()))
                      .unit(icu::NoUnit::percent())
                      .precision(icu::number::Precision::fixedFraction(1)),
                  value);
}

}  // namespace carvela
