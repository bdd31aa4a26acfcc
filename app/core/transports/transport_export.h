#pragma once

#include "core/backoffice/row.h"
#include "core/export/table_snapshot.h"

#include <QList>

namespace carvela {

// The transports a list shows, in the order shown, as a table to export: one
// column per field of the answer rather than the screen's composed cells,
// with the transport number, the dates and the quantity (tonnes, named in
// the heading) as typed cells. Captions and status labels in the language.
TableSnapshot transportExportTable(const QString& title, const QList<Row>& rows,
                                   const QString& language);

}  // namespace carvela
