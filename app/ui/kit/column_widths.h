#pragma once

#include <QList>

class QHeaderView;
class QTableView;

namespace carvela {

// The width a heading needs, line by line, as it is drawn (bold), in the
// language the model names it in now.
int headingWidth(const QHeaderView* header, int section);
// The minimums raised so that no column is narrower than its heading.
QList<int> atLeastHeadings(const QHeaderView* header, QList<int> minimum);

// Column widths for a table that should fit its width whenever it can: the
// preferred widths when they fit; otherwise the columns above their minimum
// give up space in proportion to what they have above it. Fixed columns keep
// their width. Below the sum of the minimums, the minimums.
QList<int> fitColumnWidths(const QList<int>& preferred, const QList<int>& minimum, int available);

// Widths that share the room by need: every column as wide as it needs
// (`needed`: its heading and widest cell) when all fit, the room left over
// going in equal parts to the `growing` columns; otherwise fitColumnWidths
// over the needs, so that no column keeps more than it needs while another
// is cut.
QList<int> shareColumnWidths(const QList<int>& needed, const QList<int>& minimum,
                             const QList<int>& growing, int available);

// What each of a table's columns needs to show its heading (headingWidth) and its cells
// (those the view measures: the rows in view and 60 around them, so that a
// long list is not measured whole on every fit) uncut;
// hidden columns need nothing.
QList<int> neededColumnWidths(const QTableView& table);

}  // namespace carvela
