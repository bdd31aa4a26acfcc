#pragma once

#include "ui/kit/cut_text.h"

namespace carvela {

// An agreed price as a card: the route with flags (or the cities joined by
// an arrow), the names, the cargo in grey, and the number and price at the
// right with a chevron. The whole card chooses the price.
class PriceCardDelegate : public CutTextDelegate {
    Q_OBJECT
public:
    using CutTextDelegate::CutTextDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace carvela
