#pragma once

#include "core/export/table_snapshot.h"

class QIODevice;

namespace carvela {

// The field separator that a spreadsheet of a locale splits on: ';' where
// the decimal mark is a comma, ',' otherwise.
QChar csvSeparator(QChar decimalMark);

// Writes a snapshot as CSV: UTF-8 with a byte-order mark, a header line,
// RFC 4180 quoting and CRLF line ends. Numbers and money are plain decimals
// with the locale's mark (no grouping, no currency), dates ISO 8601. A text
// that a spreadsheet would run as a formula is kept as text. Throws
// ExportFailure when the device refuses bytes, ExportCancelled when stopped.
void writeCsv(const TableSnapshot& table, QIODevice& out, QChar decimalMark,
              const ExportControl& control = {});

}  // namespace carvela
