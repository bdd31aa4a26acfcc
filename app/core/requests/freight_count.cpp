/*
 * Checks a freight count in two stages: a loose filter on edits while the text is typed, and a
 * full check of the text that picks the message for what is wrong.
 */
#include "core/requests/freight_count.h"

#include <QRegularExpression>

namespace carvela {

std::optional<QString> FreightCount::validate(const QString& text, const RequestTexts& texts) {
    static const QRegularExpression integer(
        QRegularExpression::anchoredPattern(QStringLiteral("([+-]?)0*([0-9]+)")));
    const auto match = integer.match(text.trimmed());
    if (!match.hasMatch()) {
        return texts["integer"];
    }
    const bool negative = match.captured(1) == QLatin1String("-");
    // Leading zeros stay outside this group, so its length measures the number: "007" leaves "7",
    // "0100" leaves "100", and "00" still leaves one "0".
    const QString digits = match.captured(2);
    // Any count of digits is still an integer: a long one is simply too large.
    const bool zero = digits.count(QLatin1Char('0')) == digits.size();
    if (negative || zero) {
        return texts["positive"];
    }
    if (digits.size() > 2) {
        return texts["freights"] + QStringLiteral(": 1\u201399");
    }
    return std::nullopt;
}

bool FreightCount::acceptsEdit(const QString& text) {
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,2}")));
    return text.isEmpty() || digits.match(text).hasMatch();
}

}  // namespace carvela
