#pragma once

#include "ui/kit/cut_text.h"

class QTableView;

namespace carvela {

// The finance rows' fixed measures, shared by the rows and their print column.
namespace finance_rows {
constexpr int kPrintColumnWidth = 48;
constexpr int kHeadingHeight = 44;
constexpr int kRowHeight = 56;
}  // namespace finance_rows

// The rows of a finance table: fixed height, banded, no grid, no selection
// frame, the heading stronger than other tables'.
void styleFinanceRows(QTableView* view);

// Paints a finance cell in at most two lines, the second ending in an
// ellipsis when the text is longer; always plain text.
class FinanceCellDelegate : public CutTextDelegate {
    Q_OBJECT
public:
    using CutTextDelegate::CutTextDelegate;

    // The lines a text takes in a width: one or two, the second elided;
    // `cut` tells whether any of the text was left out.
    static QStringList lines(const QString& text, const QFont& font, int width,
                             bool* cut = nullptr);
    // The width a cell needs to show its text on one line.
    static int oneLineWidth(const QModelIndex& index, const QFont& font);
    // The widest oneLineWidth of a column's cells from firstRow up to endRow
    // (0 for none): the same figure, with each font's metrics made once.
    static int widestOneLine(const QAbstractItemModel& model, int column, const QFont& font,
                             int firstRow, int endRow);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace carvela
