#pragma once

#include <QStyledItemDelegate>

namespace carvela {

// The cells of the agreed-price table: places with their flag and name, the
// price in bold, and the choose button.
class PriceCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell whose text had to be cut shows the whole of it as a tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The whole text of a cell drawn cut short in the rectangle; empty when
    // all of it fits.
    static QString cutText(const QStyleOptionViewItem& option, const QModelIndex& index);
};

}  // namespace carvela
