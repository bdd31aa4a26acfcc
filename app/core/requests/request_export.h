#pragma once

#include "core/backoffice/row.h"
#include "core/export/table_snapshot.h"

#include <QList>

namespace carvela {

// The requests a list shows, in the order shown, as a table to export: one
// column per field, with the request and transport numbers, the freights,
// the loading date and the quantity (tonnes, named in the heading) typed.
// The confirmed list adds the countries its places show with their flags.
TableSnapshot requestExportTable(const QString& title, const QList<Row>& rows, bool drafts,
                                 const QString& language);

}  // namespace carvela
