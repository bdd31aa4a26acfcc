/*
 * Sums statement rows into exact totals and words them as four captioned amounts. Rounding happens
 * only in the wording, so cents lost in one figure do not carry into another.
 */
#include "core/finance/period_totals.h"

#include "core/finance/current_account_rows.h"
#include "core/finance/finance_texts.h"
#include "core/i18n/app_formats.h"

namespace carvela {

PeriodTotals statementTotals(const QList<Row>& rows) {
    PeriodTotals totals;
    bool opening = true;  // still among the balance lines before the first movement
    for (const Row& row : rows) {
        const MoneyValue debit = readMoney(row.find(finance_field::debit));
        const MoneyValue credit = readMoney(row.find(finance_field::credit));
        // Once false it stays false: a balance line after the first movement counts among debits
        // and credits.
        opening = opening && isBalanceLine(row);
        if (opening) {
            totals.opening += debit - credit;
        } else {
            totals.debits += debit;
            totals.credits += credit;
        }
    }
    // An opening of 100, debits of 50 and credits of 30 close at 120.
    totals.closing = totals.opening + totals.debits - totals.credits;
    return totals;
}

QList<QPair<QString, QString>> periodTotalsTexts(const PeriodTotals& totals,
                                                 const QString& language) {
    const FinanceTexts texts(language);
    const AppFormats formats(language);
    const auto amount = [&formats](const MoneyValue& value) {
        const mpz_class cents = roundedCents(value);
        // A value such as -0.004 rounds to zero cents and must not show a minus sign.
        return formats.cents(cents, value < 0 && cents != 0);
    };
    return {{FinanceTexts::balance(language, false), amount(totals.opening)},
            {texts["debits"], amount(totals.debits)},
            {texts["credits"], amount(totals.credits)},
            {FinanceTexts::balance(language, true), amount(totals.closing)}};
}

}  // namespace carvela
