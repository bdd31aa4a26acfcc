#include "ui/transports/transport_cell_delegate.h"

#include "ui/kit/country_label.h"
#include "ui/kit/icons.h"
#include "ui/transports/transport_table_model.h"

#include <QPainter>
#include <QPixmapCache>

namespace carvela {

int paintCountry(QPainter* painter, const QRect& line, const QString& country, const QFont& font) {
    if (country.isEmpty()) {
        return 0;
    }
    const QString path = CountryLabel::flagPath(country);
    QPixmap flag;
    if (!QPixmapCache::find(path, &flag)) {
        flag.load(path);
        if (!flag.isNull()) {
            QPixmapCache::insert(path, flag);
        }
    }
    if (!flag.isNull()) {
        painter->drawPixmap(QRect(line.left(), line.center().y() - 7, 20, 14), flag);
        return 20 + 7;
    }
    QFont small = font;
    small.setPixelSize(11);
    painter->save();
    painter->setFont(small);
    const int width = QFontMetrics(small).horizontalAdvance(country);
    painter->drawText(QRect(line.left(), line.top(), width, line.height()), Qt::AlignVCenter,
                      country);
    painter->restore();
    return width + 7;
}

void TransportCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    base.text.clear();
    base.features &= ~QStyleOptionViewItem::HasDisplay;
    option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &base, painter, option.widget);

    painter->save();
    const QRect area = option.rect.adjusted(10, 8, -10, -8);
    const QColor text = option.palette.color(QPalette::Text);
    const QColor muted = transportTheme().fieldLabel;
    if (index.column() == TransportTableModel::View) {
        lineIcon(LineIcon::Eye)
            .paint(painter, QRect(area.center() - QPoint(12, 12), QSize(24, 24)));
        painter->restore();
        return;
    }
    const QStringList lines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    QFont regular = option.font;
    QFont bold = regular;
    bold.setBold(true);
    QFont small = regular;
    small.setPointSizeF(regular.pointSizeF() > 0 ? regular.pointSizeF() * 0.85 : 9);

    const int column = index.column();
    const bool place =
        column == TransportTableModel::Origin || column == TransportTableModel::Destination;
    int y = area.top();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QFont font = regular;
        QColor colour = text;
        if ((column == TransportTableModel::Transport || place) && i == 0) {
            font = bold;
        } else if (column == TransportTableModel::Transport && i == 2) {
            font = small;
        } else if (place && i >= 1) {
            font = small;
            colour = i == 1 ? muted : text;
        }
        const QFontMetrics metrics(font);
        QRect line(area.left(), y, area.width(), metrics.height());
        if (place && i == 0) {
            const QString country = index.data(TransportTableModel::CountryRole).toString();
            line.setLeft(line.left() + paintCountry(painter, line, country, regular));
        }
        const bool wraps = lines.size() == 1;
        painter->setFont(font);
        painter->setPen(colour);
        if (wraps) {
            painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.at(i));
        } else {
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(lines.at(i), Qt::ElideRight, line.width()));
        }
        y += metrics.height() + 2;
    }
    painter->restore();
}

QSize TransportCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    Q_UNUSED(option);
    static const int widths[] = {170, 190, 190, 150, 100, 170, 56};
    return {widths[qBound(0, index.column(), 6)], kRowHeight};
}

}  // namespace carvela
