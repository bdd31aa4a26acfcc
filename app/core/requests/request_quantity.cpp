#include "core/requests/request_quantity.h"

#include <QRegularExpression>

namespace carvela {

std::optional<QString> canonicalQuantity(const QString& text) {
    // Plain decimal digits only: no exponent, no "inf" or "nan", no sign but "+".
    static const QRegularExpression decimal(
        QRegularExpression::anchoredPattern(QStringLiteral("\\+?([0-9]*)(?:\\.([0-9]*))?")));
    const QString value = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    const auto match = decimal.match(value);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QString whole = match.captured(1);
    QString fraction = match.captured(2);
    if (whole.isEmpty() && fraction.isEmpty()) {
        return std::nullopt;  // "", "+", "." hold no digit
    }
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) {
        whole.remove(0, 1);
    }
    if (whole.isEmpty()) {
        whole = QStringLiteral("0");
    }
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    if (whole == QLatin1String("0") && fraction.isEmpty()) {
        return std::nullopt;  // zero is no quantity
    }
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

}  // namespace carvela
