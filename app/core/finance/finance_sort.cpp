/*
 * Turns one column of the rows into dense ranks counted from 0. A key is made per row, a list of
 * row indexes is stable-sorted by those keys, and one walk over the sorted indexes hands out the
 * ranks. The rows stay where they are: ranks[r] belongs to rows.at(r). The same comparison sorts
 * and detects ties, so it has to remain a strict weak ordering.
 */
#include "core/finance/finance_sort.h"

#include "core/finance/current_account_rows.h"
#include "core/i18n/money.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <algorithm>
#include <numeric>
#include <optional>

namespace carvela {

namespace {

// A cell that does not read becomes nullopt instead of ending the whole sort; other exceptions
// pass through.
std::optional<MoneyValue> readableMoney(const QString& text) {
    try {
        return readMoney(text);
    } catch (const MoneyFormatFailure&) {
        return std::nullopt;
    }
}

// What a row is ordered by in one column, made once per row rather than per
// comparison: the amount's value, the date, or the text's collation key.
struct SortKey {
    std::optional<MoneyValue> money;
    QString date;
    std::optional<QCollatorSortKey> text;
};

}  // namespace

std::vector<int> financeSortRanks(const QList<Row>& rows, const FinanceColumn& column,
                                  const QLocale& locale) {
    const QCollator collator(locale);
    std::vector<SortKey> keys(size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString text = rows.at(r).value(column.field);
        SortKey& key = keys[size_t(r)];
        if (column.kind == FinanceColumn::Kind::Amount) {
            key.money = readableMoney(text);
        } else if (column.kind == FinanceColumn::Kind::Date) {
            key.date = financeDateCell(text);
            continue;
        }
        // Date keys have left the loop by now, so whatever lacks a value here gets the text key
        // that less() dereferences.
        if (!key.money) {
            key.text = collator.sortKey(text);
        }
    }
    const auto less = [&column](const SortKey& a, const SortKey& b) {
        if (column.kind == FinanceColumn::Kind::Amount) {
            // A mix of value and text comparisons would not be an order at all.
            if (a.money && b.money) {
                return *a.money < *b.money;
            }
            if (a.money || b.money) {
                return bool(a.money);
            }
        }
        if (column.kind == FinanceColumn::Kind::Date) {
            return a.date < b.date;
        }
        return a.text->compare(*b.text) < 0;
    };
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return less(keys[size_t(a)], keys[size_t(b)]); });
    std::vector<int> ranks(keys.size());
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The rank rises only where neighbours differ: amounts 5, 2, 5 sort as rows 1, 0, 2 and
        // give ranks 1, 0, 1.
        if (i > 0 && less(keys[size_t(order[i - 1])], keys[size_t(order[i])])) {
            ++rank;
        }
        ranks[size_t(order[i])] = rank;
    }
    return ranks;
}

}  // namespace carvela
