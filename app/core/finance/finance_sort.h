#pragma once

#include "core/backoffice/row.h"
#include "core/finance/finance_page_state.h"

#include <QList>
#include <QLocale>
#include <vector>

namespace carvela {

// Where each row falls when the rows are ordered by `column`: rows that
// order equally share a rank, so that a stable sort by rank in either
// direction keeps their order as received. Amounts order by value, and one
// that does not read goes after every amount (two of them as texts); dates
// by day; texts in the collation of `locale`. Needs no window: a sort of
// many rows works it out on a worker thread.
std::vector<int> financeSortRanks(const QList<Row>& rows, const FinanceColumn& column,
                                  const QLocale& locale);

}  // namespace carvela
