#pragma once

#include "core/backoffice/row.h"
#include "core/i18n/money.h"

#include <QList>
#include <QPair>
#include <QString>

namespace carvela {

// What a loaded statement period adds up to. The balance lines that come
// before the first movement make the opening balance; every later row is a
// debit or a credit, so opening + debits - credits is the closing balance,
// the last row's running balance.
struct PeriodTotals {
    MoneyValue opening = 0;
    MoneyValue debits = 0;
    MoneyValue credits = 0;
    MoneyValue closing = 0;

    bool operator==(const PeriodTotals&) const = default;
};

// The totals of statement rows, exact. Throws MoneyFormatFailure for an
// amount that does not read.
PeriodTotals statementTotals(const QList<Row>& rows);

// The totals as caption and amount, in the language: the opening balance,
// the debits, the credits and the closing balance, each rounded to cents as
// the table rounds its cells ("0,00" rather than an empty amount).
QList<QPair<QString, QString>> periodTotalsTexts(const PeriodTotals& totals,
                                                 const QString& language);

}  // namespace carvela
