#pragma once

#include <QList>

class QHeaderView;

namespace carvela {

// The width a heading needs, line by line, as it is drawn (bold), in the
// language the model names it in now.
int headingWidth(const QHeaderView* header, int section);

// Column widths for a table that should fit its width whenever it can: the
// preferred widths when they fit; otherwise the columns above their minimum
// give up space in proportion to what they have above it. Fixed columns keep
// their width. Below the sum of the minimums, the minimums.
QList<int> fitColumnWidths(const QList<int>& preferred, const QList<int>& minimum, int available);

}  // namespace carvela
