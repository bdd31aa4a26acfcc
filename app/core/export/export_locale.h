#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace carvela {

// Number formats of a workbook's cells, in the spreadsheet's own format
// code: its ',' and '.' are the viewer's grouping and decimal marks, so the
// codes only place the symbol, the sign and the parts of a date.
struct SheetFormats {
    QByteArray money = "#,##0.00";  // euros, with the symbol where the locale puts it
    QByteArray date = "yyyy-mm-dd";
    QByteArray dateTime = "yyyy-mm-dd hh:mm";
};

// How an export writes numbers and dates in a language.
struct ExportLocale {
    QChar decimalMark = QLatin1Char('.');  // CSV: the mark of plain decimals
    SheetFormats sheet;
};

// The locale of the Session's Lingua: its decimal mark, its euro pattern
// and its short date with a four-digit year.
ExportLocale exportLocale(const QString& language);

// The format code of a decimal column: grouped, with exactly `decimals` places.
QByteArray sheetDecimalFormat(int decimals);

}  // namespace carvela
