#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace carvela::test {

// A cell of a workbook as the file holds it.
struct XlsxCell {
    enum class Type { Empty, Text, Number };
    Type type = Type::Empty;
    QString value;   // the text, or the number as written
    QString format;  // the number format code of its style ("" for General)
    bool bold = false;
};

// The first sheet of an XLSX file, read with libzip and QXmlStreamReader
// (shared or inline strings, number formats, fonts, columns, panes).
struct XlsxSheet {
    QList<QList<XlsxCell>> rows;  // by row, then column; gaps are Empty
    QMap<int, double> widths;     // column (0-based) to width
    int frozenRows = 0;
    QString name;

    // Throws std::runtime_error when the file is not a readable workbook.
    static XlsxSheet read(const QString& path);
    const XlsxCell& at(int row, int column) const;
};

}  // namespace carvela::test
