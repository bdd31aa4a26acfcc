#pragma once

#include "ui/kit/cut_text.h"

namespace carvela {

// The cells of the agreed-price table: places with their flag and name, the
// price in bold, and the choose button.
class PriceCellDelegate : public CutTextDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    using CutTextDelegate::CutTextDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace carvela
