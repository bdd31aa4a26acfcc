/*
 * Draws the table's cells by hand and reports how wide a cell must be to show its text whole.
 * paint() has the style draw the cell without its text, then lays out the model's
 * newline-separated lines one under the other, in the fonts lineFont() picks. sizeHint() measures
 * the same lines with the same fonts and country widths, so a change to a font, a margin or the
 * flag's space has to be made on both sides. Text widths are kept in a cache between calls, while
 * the country's width is worked out each time.
 */
#include "ui/transports/transport_cell_delegate.h"

#include "ui/kit/country_label.h"
#include "ui/kit/cut_text.h"
#include "ui/kit/icons.h"
#include "ui/transports/transport_table_model.h"

#include <QPainter>
#include <QPixmapCache>

namespace carvela {

namespace {

// Must equal the 10 pixels that paint() takes off the left and right of the cell, or sizeHint()
// promises a width that the text does not get.
constexpr int kPaddingX = 10;

bool isPlace(int column) {
    return column == TransportTableModel::Origin || column == TransportTableModel::Destination;
}

// The font of a cell's line: the transport and the place in bold, the
// details below them smaller.
QFont lineFont(int column, qsizetype line, const QFont& regular) {
    QFont font = regular;
    if ((column == TransportTableModel::Transport || isPlace(column)) && line == 0) {
        font.setBold(true);
    } else if ((column == TransportTableModel::Transport && line == 2) ||
               (isPlace(column) && line >= 1)) {
        // A font sized in pixels reports a point size of -1, which cannot be scaled, so 9 points
        // stand in. A 10 point font gives 8.5.
        font.setPointSizeF(regular.pointSizeF() > 0 ? regular.pointSizeF() * 0.85 : 9);
    }
    return font;
}

// The width paintCountry() takes for a country, gap included.
int countryWidth(const QString& country, const QFont& font) {
    if (country.isEmpty()) {
        return 0;
    }
    // Only whether a flag exists matters here, so the scale of 1.0 serves for any screen. The
    // widths in both branches have to match what paintCountry() returns.
    if (!CountryLabel::flagPixmap(country, 1.0).isNull()) {
        return 20 + 7;
    }
    QFont small = font;
    small.setPixelSize(11);
    return QFontMetrics(small).horizontalAdvance(country) + 7;
}

}  // namespace

int paintCountry(QPainter* painter, const QRect& line, const QString& country, const QFont& font) {
    if (country.isEmpty()) {
        // Without a country no gap is taken either, so the place's name starts at the cell's left
        // edge.
        return 0;
    }
    // Drawn for the device's pixels, so that a scaled screen shows it sharp.
    const QPixmap flag = CountryLabel::flagPixmap(
        country, painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
    if (!flag.isNull()) {
        painter->drawPixmap(QPoint(line.left(), line.center().y() - 7), flag);
        return 20 + 7;
    }
    QFont small = font;
    small.setPixelSize(11);
    // The small font is set between save() and restore(), so the caller's painter keeps its own
    // font.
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
    // The style draws the cell's background and state from this copy. With the text left in, it
    // would appear a second time under the lines drawn below.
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
    // Splitting an empty text still gives one empty line, so lines.at(0) exists for every cell.
    const QStringList lines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    const QFont regular = option.font;
    const int column = index.column();
    const bool place = isPlace(column);
    int y = area.top();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QFont font = lineFont(column, i, regular);
        const QColor colour = place && i == 1 ? muted : text;
        const QFontMetrics metrics(font);
        QRect line(area.left(), y, area.width(), metrics.height());
        if (place && i == 0) {
            const QString country = index.data(TransportTableModel::CountryRole).toString();
            // The name starts after the flag or code, and the narrower rectangle also limits where
            // it is shortened.
            line.setLeft(line.left() + paintCountry(painter, line, country, regular));
        }
        const bool wraps = lines.size() == 1;
        painter->setFont(font);
        painter->setPen(colour);
        if (wraps) {
            // Measured in a rectangle of practically unlimited height, so the result is the full
            // wrapped height. A 100 pixel row leaves 84 after the margins: text needing 90 is
            // noted as cut, text needing 80 is not.
            const QRect needed =
                metrics.boundingRect(QRect(area.topLeft(), QSize(area.width(), 1 << 20)),
                                     Qt::AlignLeft | Qt::TextWordWrap, lines.at(i));
            noteCellText(lines.at(i), needed.height() > area.height());
            painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.at(i));
        } else {
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                              elidedText(metrics, lines.at(i), line.width()));
        }
        // Each line advances by its own font's height, so the smaller detail lines sit closer
        // together than the bold one.
        y += metrics.height() + 2;
    }
    painter->restore();
}

int TransportCellDelegate::lineWidth(int column, qsizetype line, const QString& text,
                                     const QFont& font) const {
    const QString fontKey = font.key();
    // Widths hold for one font only, so another font empties the cache. The limit of 50000 entries
    // keeps it from growing without end as texts change.
    if (fontKey != m_widthsFont || m_widths.size() > 50000) {
        m_widths.clear();
        m_widthsFont = fontKey;
    }
    const QPair<int, QString> key{column * 16 + int(line), text};
    if (const auto found = m_widths.constFind(key); found != m_widths.cend()) {
        return *found;
    }
    const int width = QFontMetrics(lineFont(column, line, font)).horizontalAdvance(text);
    m_widths.insert(key, width);
    return width;
}

QSize TransportCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    // The width that draws every line of the cell whole, as paint() lays it out.
    const int column = index.column();
    if (column == TransportTableModel::View) {
        return {56, kRowHeight};
    }
    const QStringList lines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    int width = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        int line = lineWidth(column, i, lines.at(i), option.font);
        if (isPlace(column) && i == 0) {
            line +=
                countryWidth(index.data(TransportTableModel::CountryRole).toString(), option.font);
        }
        width = qMax(width, line);
    }
    // The extra pixel is slack on top of both margins: a 120 pixel text asks for 141, and paint()
    // then has 121 to draw it in.
    return {width + 2 * kPaddingX + 1, kRowHeight};
}

}  // namespace carvela
