#pragma once

#include "core/export/export_locale.h"
#include "core/export/table_snapshot.h"

namespace carvela {

// Writes a snapshot as an XLSX workbook of one sheet: a bold, frozen header
// row; numbers and money as number cells with their decimals, grouped, money
// with the euro where the locale writes it; dates and date-times as date
// cells in the locale's order (`formats`); column widths from the content. Rows stream to
// the file (memory stays flat with the row count). Throws ExportFailure with
// the library's reason, ExportCancelled when stopped; either way the file
// at `path` may be incomplete and is the caller's to remove.
void writeXlsx(const TableSnapshot& table, const QString& path, const ExportControl& control = {},
               const SheetFormats& formats = {});

// Why the library `name` (so.`version`) cannot serve as the workbook writer,
// which is loaded on the first workbook; empty when it can.
QString xlsxLibraryProblem(const QString& name, int version);

// The sheet name a title gives: at most 31 characters, none of []:*?/\.
QString xlsxSheetName(const QString& title);

}  // namespace carvela
