#pragma once

#include <Qt>

class QAbstractItemView;

namespace carvela {

// The role under which a list's model gives a row's lasting key (a
// transport's or a request's number): the view finds its current row by it
// again once the rows were read again or filtered.
inline constexpr int RowKeyRole = Qt::UserRole + 0x100;

// The row the keyboard is on, in every list and table: while the view has
// the keyboard a ring of the focus colour goes round the current row, chosen
// or not (arrows and Enter act on it), above any widget shown in the row.
// When the model is reset (a new read, another filter) the row with the same
// key becomes current again and stays in sight. Call it once the view has
// its model.
void followCurrentRow(QAbstractItemView* view);

}  // namespace carvela
