#pragma once

#include "core/backoffice/row.h"
#include "core/export/table_snapshot.h"

#include <QList>

namespace carvela {

class FinanceTexts;
struct FinanceColumn;

// A column's heading in the language (the running total has its own).
QString financeColumnCaption(const FinanceColumn& column, const FinanceTexts& texts);

// The finance rows a table shows, in the order shown, as a table to export:
// the variant's columns (not the print column) with their headings, amounts
// as whole cents as the cells round them (empty when they round to zero, as
// received when they do not read), dates as days. `sorted`: the rows are not
// in the answer's order, and the running total's heading says that it
// follows the answer's. Needs no window: a long list is made on a worker.
TableSnapshot financeExportTable(const QString& title, const QList<Row>& rows, bool debt,
                                 const QString& language, bool sorted);

}  // namespace carvela
