#pragma once

#include "ui/kit/cut_text.h"

namespace carvela {

// Paints the cells of the transport table: the transport with its status and
// guide, the places with their flag, name and date, and the view button.
class TransportCellDelegate : public CutTextDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 100;

    using CutTextDelegate::CutTextDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Draws a country's flag (or its code in small type when there is no flag)
// at the left of the rectangle; returns the width used, gap included.
int paintCountry(QPainter* painter, const QRect& line, const QString& country, const QFont& font);

}  // namespace carvela
