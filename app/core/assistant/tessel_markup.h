#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace carvela {

// An answer text as the page shows it: plain text, or plain text around
// one table of cells.
struct TesselAnswerLayout {
    QString before;           // plain text before the table (all of it without a table)
    QList<QStringList> rows;  // the table's rows, every one as wide as the first
    QString after;            // plain text after the table

    bool hasTable() const { return !rows.isEmpty(); }
};

// Reading the little markup that answers carry.
namespace tessel_markup {

// Line breaks for <br>, </p>, </div>, </li> and </tr>; every other tag
// removed; the six common entities decoded; trimmed.
QString plain(const QString& text);

// The first <table> of the text as rows of cells (td and th children of
// each tr), when it is well-formed XML with at least one cell; otherwise the
// whole text as plain text.
TesselAnswerLayout layout(const QString& text);

// The answer as the clipboard takes it: the plain text as shown, its table
// as tab-separated lines (a cell's white space runs become one space),
// the parts apart by a blank line. Never markup.
QString copyText(const QString& text);

}  // namespace tessel_markup

}  // namespace carvela
