/*
 * Builds the export snapshot of the finance table from rows that already carry their running
 * value. The column list of the chosen variant drives both the headings and the cells, so the two
 * line up by position. Values that do not read as a date or an amount are kept as text.
 */
#include "core/finance/finance_export.h"

#include "core/finance/current_account_rows.h"
#include "core/finance/finance_page_state.h"
#include "core/finance/finance_texts.h"
#include "core/i18n/money.h"

namespace carvela {

namespace {

ExportCell textOrEmpty(const QString& text) {
    return text.isEmpty() ? ExportCell() : ExportCell(text);
}

ExportCell financeExportCell(const Row& row, const FinanceColumn& column) {
    const auto value = row.find(column.field);
    switch (column.kind) {
        case FinanceColumn::Kind::Text:
            // Stays a string even when it holds only digits.
            return textOrEmpty(value.value_or(QString()));
        case FinanceColumn::Kind::Date: {
            const QString text = financeDateCell(value.value_or(QString()));
            const QDate day = QDate::fromString(text, Qt::ISODate);
            // The fallback is the text already cut by financeDateCell, not the value as received.
            return day.isValid() ? ExportCell(day) : textOrEmpty(text);
        }
        case FinanceColumn::Kind::Amount:
            break;
    }
    try {
        const MoneyValue money = readMoney(value);
        const mpz_class cents = roundedCents(money);
        // Tested after rounding: "0.0040" is 40 ten-thousandths, less than half a cent, and leaves
        // the cell empty.
        if (cents == 0) {
            return {};
        }
        // The sign comes from the unrounded amount: "-12.5000" reads as -125000, gives 1250 cents
        // and is stored as -1250, which the column's two decimals show as -12.50.
        return ExportDecimal{money < 0 ? mpz_class(-cents) : cents};
    } catch (const MoneyFormatFailure&) {
        return textOrEmpty(value.value_or(QString()));
    }
}

}  // namespace

QString financeColumnCaption(const FinanceColumn& column, const FinanceTexts& texts) {
    // A key without a caption is shown as it is.
    return column.key == QLatin1String("running") ? texts.running()
                                                  : texts.find(column.key).value_or(column.key);
}

TableSnapshot financeExportTable(const QString& title, const QList<Row>& rows, bool debt,
                                 const QString& language, bool sorted) {
    const FinanceTexts texts(language);
    const QList<FinanceColumn>& columns = financeColumns(debt);
    TableSnapshot table;
    table.title = title;
    for (const FinanceColumn& column : columns) {
        QString heading = financeColumnCaption(column, texts);
        // The running values were summed in the answer's order, so they do not add up down a
        // sorted list.
        if (sorted && column.field == finance_field::subtotal) {
            heading += QStringLiteral(" (") + texts["inOriginalOrder"] + QLatin1Char(')');
        }
        switch (column.kind) {
            case FinanceColumn::Kind::Text:
                table.columns.append({heading});
                break;
            case FinanceColumn::Kind::Date:
                table.columns.append({heading, ColumnKind::Date});
                break;
            case FinanceColumn::Kind::Amount:
                // Whole cents, as the cell rounds them.
                table.columns.append({heading, ColumnKind::Money, 2});
                break;
        }
    }
    table.rows.reserve(size_t(rows.size()));
    for (const Row& row : rows) {
        std::vector<ExportCell> cells;
        cells.reserve(size_t(columns.size()));
        for (const FinanceColumn& column : columns) {
            // Empty cells are added too; skipping one would shift the rest of the row under the
            // wrong headings.
            cells.push_back(financeExportCell(row, column));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

}  // namespace carvela
