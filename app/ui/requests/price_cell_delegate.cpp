/*
 * Draws the cells of the agreed-price table and says how wide each has to be to show its content
 * whole. The style paints the cell's ground first, and the delegate then draws the content over
 * it, by column. sizeHint() repeats the measures of paint() column by column, fonts and extra
 * space included, so a change to one has to be made in the other too.
 */
#include "ui/requests/price_cell_delegate.h"

#include "ui/kit/card_delegate.h"
#include "ui/kit/theme.h"
#include "ui/requests/combined_price_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace carvela {

namespace {

// The table's 13-point text, and the part of the cell it is drawn in.
QFont priceCellFont(const QStyleOptionViewItem& option) {
    QFont font = option.font;
    font.setPointSize(13);
    return font;
}

// Keeps 11 pixels free at each side and 4 above and below, so a row of kRowHeight, 60, leaves 52
// for the content.
QRect priceCellArea(const QStyleOptionViewItem& option) {
    return option.rect.adjusted(11, 4, -11, -4);
}

}  // namespace

void PriceCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    // The text is emptied after initStyleOption() has filled it in, so that the style draws the
    // background and selection only; otherwise the text would appear twice.
    base.text.clear();
    base.state &= ~(QStyle::State_HasFocus);
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &base, painter, base.widget);

    const Theme& theme = transportTheme();
    const QRect cell = priceCellArea(option);
    const QFont font = priceCellFont(option);
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->setPen(theme.primary);
    switch (index.column()) {
        case CombinedPriceModel::Origin:
        case CombinedPriceModel::Destination: {
            const QString name = index.data(CombinedPriceModel::NameRole).toString();
            const QString country = index.data(CombinedPriceModel::CountryRole).toString();
            if (name.isEmpty()) {
                paintPlace(painter, cell, country, text, font);
            } else {
                // The place takes the upper half and the name the rest. The lower height is found
                // by subtraction, so an odd height loses no pixel: 51 splits into 25 and 26.
                const int half = cell.height() / 2;
                paintPlace(painter, QRect(cell.left(), cell.top(), cell.width(), half), country,
                           text, font);
                QFont bold = font;
                bold.setBold(true);
                painter->setFont(bold);
                const QRect below(cell.left(), cell.top() + half, cell.width(),
                                  cell.height() - half);
                painter->drawText(below, Qt::AlignLeft | Qt::AlignVCenter,
                                  elidedText(QFontMetrics(bold), name, below.width()));
            }
            break;
        }
        case CombinedPriceModel::Price: {
            QFont bold = font;
            bold.setBold(true);
            painter->setFont(bold);
            // The price is drawn without eliding, so whether it fits is worked out here and handed
            // to noteCellText().
            noteCellText(text, QFontMetrics(bold).horizontalAdvance(text) > cell.width());
            painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
            break;
        }
        case CombinedPriceModel::Choose: {
            QFont button = option.font;
            button.setBold(true);
            const int width = QFontMetrics(button).horizontalAdvance(text) + 32;
            // The button is 36 high around the middle of the cell and as wide as its text plus 16
            // at each side, but never wider than the cell.
            const QRect box(cell.left(), cell.center().y() - 18, qMin(width, cell.width()), 36);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(theme.primary);
            painter->drawRoundedRect(box, theme.radius, theme.radius);
            painter->setPen(theme.onPrimary);
            painter->setFont(button);
            painter->drawText(box, Qt::AlignCenter, text);
            break;
        }
        default:
            painter->setFont(font);
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                              elidedText(QFontMetrics(font), text, cell.width()));
            break;
    }
    painter->restore();
}

QSize PriceCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The width that draws the cell whole, laid out as paint() does.
    const QFont font = priceCellFont(option);
    QFont bold = font;
    bold.setBold(true);
    const QString text = index.data(Qt::DisplayRole).toString();
    // The difference is the side margins alone, 22, whatever width the option has, even 0.
    const int padding = option.rect.width() - priceCellArea(option).width();
    int width = 0;
    switch (index.column()) {
        case CombinedPriceModel::Origin:
        case CombinedPriceModel::Destination: {
            const bool flag =
                !index.data(CombinedPriceModel::CountryRole).toString().trimmed().isEmpty();
            // The wider of the two lines counts. The flag's room is added only when there is a
            // country to draw, and an empty name measures 0.
            width =
                qMax((flag ? kPlaceFlagWidth + 6 : 0) + QFontMetrics(font).horizontalAdvance(text),
                     QFontMetrics(bold).horizontalAdvance(
                         index.data(CombinedPriceModel::NameRole).toString()));
            break;
        }
        case CombinedPriceModel::Price:
            width = QFontMetrics(bold).horizontalAdvance(text);
            break;
        case CombinedPriceModel::Choose: {
            // The button keeps the view's own font size, not the table's 13 points, here as in
            // paint().
            QFont button = option.font;
            button.setBold(true);
            width = QFontMetrics(button).horizontalAdvance(text) + 32;
            break;
        }
        default:
            width = QFontMetrics(font).horizontalAdvance(text);
            break;
    }
    return {width + padding, kRowHeight};
}

}  // namespace carvela
