#include "ui/requests/price_cell_delegate.h"

#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"
#include "ui/requests/combined_price_model.h"
#include "ui/requests/place_painter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace carvela {

namespace {

// The table's 13-point text, and the part of the cell it is drawn in.
QFont priceCellFont(const QStyleOptionViewItem& option) {
    QFont font = option.font;
    font.setPointSize(13);
    return font;
}

QRect priceCellArea(const QStyleOptionViewItem& option) {
    return option.rect.adjusted(11, 4, -11, -4);
}

}  // namespace

void PriceCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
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
                PlacePainter::paint(*painter, cell, country, text, font, theme.primary);
            } else {
                const int half = cell.height() / 2;
                PlacePainter::paint(*painter, QRect(cell.left(), cell.top(), cell.width(), half),
                                    country, text, font, theme.primary);
                QFont bold = font;
                bold.setBold(true);
                painter->setFont(bold);
                const QRect below(cell.left(), cell.top() + half, cell.width(),
                                  cell.height() - half);
                painter->drawText(
                    below, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(bold).elidedText(name, Qt::ElideRight, below.width()));
            }
            break;
        }
        case CombinedPriceModel::Price: {
            QFont bold = font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
            break;
        }
        case CombinedPriceModel::Choose: {
            QFont button = option.font;
            button.setBold(true);
            const int width = QFontMetrics(button).horizontalAdvance(text) + 32;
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
                              QFontMetrics(font).elidedText(text, Qt::ElideRight, cell.width()));
            break;
    }
    painter->restore();
}

QString PriceCellDelegate::cutText(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QRect cell = priceCellArea(option);
    const QFont font = priceCellFont(option);
    const QString text = index.data(Qt::DisplayRole).toString();
    switch (index.column()) {
        case CombinedPriceModel::Origin:
        case CombinedPriceModel::Destination: {
            // As paint() lays it out: the flag, then the city; the name below in bold.
            const QString name = index.data(CombinedPriceModel::NameRole).toString();
            const bool flag =
                !index.data(CombinedPriceModel::CountryRole).toString().trimmed().isEmpty();
            const int cityWidth = cell.width() - (flag ? PlacePainter::kFlagWidth + 6 : 0);
            QFont bold = font;
            bold.setBold(true);
            const bool cut = QFontMetrics(font).horizontalAdvance(text) > cityWidth ||
                             QFontMetrics(bold).horizontalAdvance(name) > cell.width();
            if (!cut) {
                return {};
            }
            return name.isEmpty() ? text : text + QLatin1Char('\n') + name;
        }
        case CombinedPriceModel::Price:
        case CombinedPriceModel::Choose:
            return {};
        default:
            return QFontMetrics(font).horizontalAdvance(text) > cell.width() ? text : QString();
    }
}

bool PriceCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString whole = cutText(option, index);
    if (whole.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), plainToolTip(whole), view->viewport(), option.rect);
    return true;
}

QSize PriceCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    if (index.column() == CombinedPriceModel::Price) {
        // A price is drawn whole, so its column must make room for it.
        QFont bold = priceCellFont(option);
        bold.setBold(true);
        const QString text = index.data(Qt::DisplayRole).toString();
        size.setWidth(QFontMetrics(bold).horizontalAdvance(text) + option.rect.width() -
                      priceCellArea(option).width());
    }
    return size;
}

}  // namespace carvela
