/*
 * Holds the rules behind a finance page with two variants, chosen by the debt flag: the proposed
 * date range, the columns and the selected address. The range is kept as text, which initial fills
 * and checkedRange parses through financeDate before it is used. takeAddresses and chooseAddress
 * both write the selected address and the flag telling that it was dropped.
 */
#include "core/finance/finance_page_state.h"

#include "core/backoffice/client_service.h"
#include "core/finance/current_account_rows.h"

#include <QRegularExpression>

namespace carvela {

QDate financeStart(const QDate& today, bool debt) {
    const QDate first(today.year(), today.month(), 1);
    const QDate month = debt ? first.addYears(-2) : first.addMonths(-3);
    // Cuts the day to the length of the target month: for a statement, 31 May goes back to 1
    // February and then to the 28th, or the 29th in a leap year.
    return QDate(month.year(), month.month(), qMin(today.day(), month.daysInMonth()));
}

std::optional<QDate> financeDate(const QString& text) {
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})")));
    const auto match = shape.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    // The pattern checks only the shape, so a date such as 2023-02-30 is refused here.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString financeDateCell(const QString& value) {
    const QString trimmed = value.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (trimmed[i] == QLatin1Char('T') || trimmed[i] == QLatin1Char(' ')) {
            return trimmed.left(i);
        }
    }
    return trimmed;
}

// Both lists are built once and returned by reference. Their last column shows Subtotal, which
// currentAccountRows or debtRunningRows puts into the rows.
const QList<FinanceColumn>& financeColumns(bool debt) {
    using Kind = FinanceColumn::Kind;
    static const QList<FinanceColumn> statement = {
        {QStringLiteral("date"), finance_field::movementDate, 112, Kind::Date},
        {QStringLiteral("description"), finance_field::description, 250, Kind::Text},
        {QStringLiteral("debit"), finance_field::debit, 112, Kind::Amount},
        {QStringLiteral("credit"), finance_field::credit, 112, Kind::Amount},
        {QStringLiteral("balance"), finance_field::subtotal, 112, Kind::Amount},
    };
    static const QList<FinanceColumn> owed = {
        {QStringLiteral("due"), finance_field::dueDate, 112, Kind::Date},
        {QStringLiteral("date"), finance_field::documentDate, 112, Kind::Date},
        {QStringLiteral("document"), finance_field::description, 230, Kind::Text},
        {QStringLiteral("amount"), finance_field::total, 112, Kind::Amount},
        {QStringLiteral("outstanding"), finance_field::owed, 112, Kind::Amount},
        {QStringLiteral("running"), finance_field::subtotal, 128, Kind::Amount},
    };
    return debt ? owed : statement;
}

FinancePageState FinancePageState::initial(const QDate& today, bool debt) {
    FinancePageState state;
    state.start = isoDate(financeStart(today, debt));
    state.end = isoDate(today);
    return state;
}

void FinancePageState::takeAddresses(QList<Row> offered) {
    addresses = std::move(offered);
    addressesFailed = false;
    if (address == QLatin1String("%")) {
        return;
    }
    for (const Row& row : std::as_const(addresses)) {
        if (row.value(finance_field::addressCode) == address) {
            return;
        }
    }
    address = QStringLiteral("%");
    // Stays set through later calls, which return early on "%", until chooseAddress clears it.
    addressDropped = true;
}

void FinancePageState::chooseAddress(const QString& code) {
    address = code.isEmpty() ? QStringLiteral("%") : code;
    addressDropped = false;
}

std::optional<std::pair<QDate, QDate>> FinancePageState::checkedRange() {
    const auto from = financeDate(start);
    const auto to = financeDate(end);
    // Equal dates pass as a range of one day. The empty checks must precede the comparison, which
    // dereferences both.
    if (!from || !to || *from > *to) {
        error = QStringLiteral("dates");
        return std::nullopt;
    }
    return std::pair{*from, *to};
}

}  // namespace carvela
