#pragma once

#include "ui/kit/cut_text.h"

#include <QHash>
#include <QPair>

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

private:
    int lineWidth(int column, qsizetype line, const QString& text, const QFont& font) const;

    // Widths of the texts measured, by column and line: the columns are fitted
    // on every keystroke of the search, over rows whose cities, names, dates
    // and statuses repeat, and shaping a text is the dear part.
    mutable QHash<QPair<int, QString>, int> m_widths;
    mutable QString m_widthsFont;  // the font they were measured in
};

// Draws a country's flag (or its code in small type when there is no flag)
// at the left of the rectangle; returns the width used, gap included.
int paintCountry(QPainter* painter, const QRect& line, const QString& country, const QFont& font);

}  // namespace carvela
