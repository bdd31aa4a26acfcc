#pragma once

#include "core/export/table_snapshot.h"

#include <QStringList>

namespace carvela {

// Cells made from answer texts, typed where the text reads as the type and
// kept as text where it does not; an empty text is an empty cell.
ExportCell textCell(const QString& text);
// A whole number ("41073"): a number cell.
ExportCell integerCell(const QString& text);
// An ISO date, alone or at the start of a date-time ("2026-12-15T00:00:00").
ExportCell dateCell(const QString& text);

// A column of decimals as the back office writes them ("14.580", "8"): the
// column takes the most decimals any text has (at most 6), and each text
// that reads becomes an exact number at that scale.
struct DecimalColumn {
    int decimals = 0;
    std::vector<ExportCell> cells;
};
DecimalColumn decimalColumn(const QStringList& texts);

}  // namespace carvela
