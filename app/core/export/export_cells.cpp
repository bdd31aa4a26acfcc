/*
 * Reads answer texts into typed export cells: a reader tries its type and hands what does not fit
 * to asText, which keeps the text as it came. decimalColumn takes a whole column at once, because
 * its cells share one scale.
 */
#include "core/export/export_cells.h"

#include "core/i18n/app_formats.h"

namespace carvela {

namespace {

constexpr int kMaxDecimals = 6;

ExportCell asText(const QString& text) {
    return text.isEmpty() ? ExportCell() : ExportCell(text);
}

}  // namespace

ExportCell textCell(const QString& text) {
    return asText(text);
}

ExportCell integerCell(const QString& text) {
    bool whole = false;
    // A fraction, a stray letter or a number beyond 64 bits fails here, and the untrimmed text is
    // kept.
    const qint64 number = text.trimmed().toLongLong(&whole);
    return whole ? ExportCell(number) : asText(text);
}

ExportCell dateCell(const QString& text) {
    const QString trimmed = text.trimmed();
    // The eleventh character must end the date: "2026-12-15T00:00:00" passes, "2026-12-150" stays
    // text.
    const QChar after = trimmed.size() > 10 ? trimmed.at(10) : QChar();
    if (trimmed.size() == 10 || after == QLatin1Char('T') || after == QLatin1Char(' ')) {
        const QDate day = QDate::fromString(trimmed.left(10), Qt::ISODate);
        if (day.isValid()) {
            return day;
        }
    }
    return asText(text);
}

DecimalColumn decimalColumn(const QStringList& texts) {
    std::vector<std::optional<DecimalAmount>> amounts;
    amounts.reserve(size_t(texts.size()));
    DecimalColumn column;
    for (const QString& text : texts) {
        auto amount = readDecimalAmount(text);
        // Dropped before the maximum is taken, so one over-long text cannot widen the column.
        if (amount && amount->decimals > kMaxDecimals) {
            amount.reset();  // more than the sheet keeps: shown as it came
        }
        if (amount) {
            column.decimals = std::max(column.decimals, amount->decimals);
        }
        amounts.push_back(std::move(amount));
    }
    column.cells.reserve(amounts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto& amount = amounts.at(size_t(i));
        if (!amount) {
            column.cells.push_back(asText(texts.at(i)));
            continue;
        }
        // With "14.580" and "8" the column has 3 decimals: 14580 stays and 8 becomes 8000. The
        // cell does not hold its scale, so the ExportColumn must carry the same decimals.
        mpz_class unscaled = amount->unscaled;
        for (int d = amount->decimals; d < column.decimals; ++d) {
            unscaled *= 10;
        }
        column.cells.push_back(ExportDecimal{unscaled});
    }
    return column;
}

}  // namespace carvela
