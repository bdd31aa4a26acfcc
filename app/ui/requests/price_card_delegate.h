#pragma once

#include <QStyledItemDelegate>

namespace carvela {

// An agreed price as a card: the route with flags (or the cities joined by
// an arrow), the names, the cargo in grey, and the number and price at the
// right with a chevron. The whole card chooses the price.
class PriceCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace carvela
