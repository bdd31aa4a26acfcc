// Money texts from the account answers: any text reads as an amount or
// fails with MoneyFormatFailure; an amount read, written plainly and read
// again is the same; its display never throws. First byte: the language.
#include "core/i18n/app_formats.h"
#include "core/i18n/money.h"
#include "fuzz_support.h"

using namespace carvela;
using namespace carvela::fuzz;

namespace {

const char* const kLanguages[] = {"PT", "DE", "FR", "US", "SV", "ES", "EU", "FI", "XX", ""};

// A value as a plain text: sign, whole part, point, four decimals.
QString plain(const MoneyValue& value) {
    const mpz_class magnitude = abs(value);
    mpz_class whole;
    mpz_class fraction;
    mpz_fdiv_qr_ui(whole.get_mpz_t(), fraction.get_mpz_t(), magnitude.get_mpz_t(), 10000);
    return QString::fromLatin1(value < 0 ? "-" : "") + QString::fromStdString(whole.get_str()) +
           QLatin1Char('.') +
           QString::fromStdString(fraction.get_str()).rightJustified(4, QLatin1Char('0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QString language = QString::fromLatin1(kLanguages[data[0] % std::size(kLanguages)]);
    const QString text = QString::fromUtf8(bytes(data + 1, size - 1));
    MoneyValue value;
    try {
        value = financialMoney(text);
    } catch (const MoneyFormatFailure& failure) {
        check(failure.text() == text, "the failure keeps the text as received");
        return 0;
    }
    check(financialMoney(plain(value)) == value, "a plain amount reads back");
    const mpz_class cents = roundedCents(value);
    check(cents >= 0, "rounded cents are a magnitude");
    check(abs(abs(value) - cents * 100) <= 50, "rounding moves at most half a cent");

    const QString amount = financialAmount(text, language);
    check(amount.isEmpty() == (cents == 0), "an amount is blank exactly at zero cents");
    if (language == QLatin1String("DE") && !amount.isEmpty()) {
        // German groups with points and has a decimal comma: its display reads back.
        const MoneyValue magnitude = cents * 100;
        const MoneyValue expected = value < 0 ? MoneyValue(-magnitude) : magnitude;
        check(financialMoney(amount) == expected, "a German amount reads back");
    }
    (void)AppFormats(language).euros(cents, value < 0);
    return 0;
}
