/*
 * Places the decimal mark by working on the digits of a whole number, so no amount passes through
 * floating point.
 */
#include "core/export/table_snapshot.h"

namespace carvela {

QString decimalText(const mpz_class& unscaled, int decimals, QChar mark) {
    const bool negative = unscaled < 0;
    mpz_class magnitude = abs(unscaled);
    QString digits = QString::fromStdString(magnitude.get_str());
    if (decimals > 0) {
        if (digits.size() <= decimals) {
            // -5 with 2 decimals: "5" is padded to "005", the mark goes in at 1, and the sign
            // makes it "-0.05".
            digits = QString(decimals - digits.size() + 1, QLatin1Char('0')) + digits;
        }
        digits.insert(digits.size() - decimals, mark);
    }
    // Never a signed zero: -0.00 reads as 0.00.
    return negative && magnitude != 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace carvela
