/*
 * Draws a transport as a card in a single list item: header, line, route, cargo and vehicle, from
 * top to bottom. paint() moves down the card by steps that depend on the font, and sizeHint() adds
 * up the same steps, so a change to one needs the same change in the other. chevronRect() gives
 * paint() and helpEvent() the same place for the chevron, which keeps its tooltip over the icon.
 */
#include "ui/transports/transport_card_delegate.h"
#include "ui/kit/theme.h"

#include "ui/kit/icons.h"
#include "ui/transports/transport_cell_delegate.h"
#include "ui/transports/transport_table_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace carvela {

namespace {

QFont scaled(const QFont& font, double factor, bool bold) {
    QFont result = font;
    // A font set in pixels has a point size of -1, so its pixel size is scaled instead, rounded
    // down: 13 * 0.85 gives 11.
    if (font.pointSizeF() > 0) {
        result.setPointSizeF(font.pointSizeF() * factor);
    } else {
        result.setPixelSize(int(font.pixelSize() * factor));
    }
    result.setBold(bold);
    return result;
}

QString joined(const QStringList& parts) {
    return parts.join(QStringLiteral(" · "));
}

}  // namespace

TransportCardDelegate::TransportCardDelegate(const TransportTableModel* model, QObject* parent)
    : CutTextDelegate(parent), m_model(model) {}

// The argument is the whole item with its gap, which is taken off here, so callers pass
// option.rect and not the card inside it. For an item that starts at 0 and is 400 wide, right() is
// 399 and the square covers 351 to 382 across.
QRect TransportCardDelegate::chevronRect(const QRect& card) {
    const QRect inner = card.adjusted(0, kGap / 2, 0, -kGap / 2);
    return QRect(inner.right() - 16 - 32, inner.top() + 12, 32, 32);
}

void TransportCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The index's row is used directly as a row of m_model, so the view must show that model
    // without a proxy that sorts or filters.
    const Row& row = m_model->rowAt(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, kGap / 2, 0, -kGap / 2);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setPen(transportTheme().cardBorder);
    painter->setBrush(hovered ? transportTheme().subtle : transportTheme().surface);
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const QColor text = transportTheme().primary;
    const QColor muted = transportTheme().fieldLabel;
    const QFont regular = option.font;
    const QFont bold = scaled(regular, 1, true);
    const QFont large = scaled(regular, 1.35, true);
    const QFont small = scaled(regular, 0.85, false);
    const QRect area = card.adjusted(16, 12, -16, -12);

    // Header: number, status, guide; the chevron at the right.
    int x = area.left();
    // Each call moves x on for the next, so the order of calls is the order on the card: a value
    // 60 wide starting at 16 puts the next one at 88. The 48 kept at the right leaves room for the
    // chevron.
    const auto header = [&](const QString& value, const QFont& font, const QColor& colour) {
        painter->setFont(font);
        painter->setPen(colour);
        const QRect box(x, area.top(), area.right() - 48 - x, 32);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                          elidedText(QFontMetrics(font), value, box.width()));
        x += QFontMetrics(font).horizontalAdvance(value) + 12;
    };
    header(QStringLiteral("#") + row.value(QStringLiteral("Agenda")), large, text);
    header(m_model->statusLabel(row), bold, text);
    const QString guide = row.value(QStringLiteral("Guia_Transporte"));
    if (!guide.isEmpty()) {
        header(guide, regular, muted);
    }
    lineIcon(LineIcon::Chevron).paint(painter, chevronRect(option.rect).adjusted(4, 4, -4, -4));

    int y = area.top() + 40;
    painter->setPen(transportTheme().track);
    painter->drawLine(area.left(), y, area.right(), y);
    y += 8;

    // Route: two places with an arrow between them.
    const int arrow = 28;
    const int half = (area.width() - arrow) / 2;
    const auto place = [&](const QString& side, int left) {
        // The first line is drawn bold and the next two small. value() gives an empty string past
        // the end of the list, so a shorter text leaves its lines blank.
        const QStringList lines =
            TransportTableModel::placeText(row, side).split(QLatin1Char('\n'));
        int lineTop = y;
        QRect first(left, lineTop, half, QFontMetrics(bold).height());
        if (!m_model->agenda()) {
            const QString country = row.value(QStringLiteral("Pais_") + side).trimmed().toUpper();
            painter->setPen(text);
            first.setLeft(first.left() + paintCountry(painter, first, country, regular));
        }
        painter->setFont(bold);
        painter->setPen(text);
        painter->drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                          elidedText(QFontMetrics(bold), lines.value(0), first.width()));
        lineTop += QFontMetrics(bold).height() + 2;
        painter->setFont(small);
        for (int i = 1; i < 3; ++i) {
            painter->setPen(i == 1 ? muted : text);
            const QRect line(left, lineTop, half, QFontMetrics(small).height());
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                              elidedText(QFontMetrics(small), lines.value(i), half));
            lineTop += QFontMetrics(small).height() + 2;
        }
    };
    place(QStringLiteral("Origem"), area.left());
    lineIcon(LineIcon::Arrow, muted).paint(painter, QRect(area.left() + half + 4, y, 20, 20));
    place(QStringLiteral("Destino"), area.left() + half + arrow);
    // y moves once for both places; place() works on its own lineTop, so that the two stand side
    // by side at the same height.
    y += QFontMetrics(bold).height() + 2 * (QFontMetrics(small).height() + 2) + 10;

    painter->setFont(regular);
    painter->setPen(text);
    const QFontMetrics metrics(regular);
    const QString cargo =
        joined({row.value(QStringLiteral("Tipo_Carga_Descricao")), m_model->quantity(row)});
    painter->drawText(QRect(area.left(), y, area.width(), metrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, elidedText(metrics, cargo, area.width()));
    y += metrics.height() + 4;
    const QString vehicle = row.value(QStringLiteral("Chave"));
    // Without a vehicle the line stays blank and the card keeps its height, as sizeHint() counts
    // two lines here in any case.
    if (!vehicle.isEmpty()) {
        painter->setPen(muted);
        const QString line = joined(
            {vehicle, row.value(QStringLiteral("Reboque")), row.value(QStringLiteral("Reboque2"))});
        painter->drawText(QRect(area.left(), y, area.width(), metrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          elidedText(metrics, line, area.width()));
    }
    painter->restore();
}

QSize TransportCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    Q_UNUSED(index);
    // One height for every card, so the list can lay out thousands at once.
    const QFontMetrics regular(option.font);
    const int small = QFontMetrics(scaled(option.font, 0.85, false)).height();
    // The terms follow paint() downwards. With a regular font 16 high and a small one 14 high this
    // is 12 + 40 + 8 + 16 + 2 + 32 + 10 + 40 + 12 = 172, before the gap.
    const int height =
        12 + 40 + 8 + regular.height() + 2 + 2 * (small + 2) + 10 + 2 * (regular.height() + 4) + 12;
    // The list stretches every card to its width: this is only the least,
    // small enough for the narrowest window beside a scroll bar.
    return {240, height + kGap};
}

bool TransportCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    // The card is one item, so the chevron's tooltip is fetched from the model's View column of
    // the same row. Elsewhere on the card the base class handles the event.
    if (event->type() == QEvent::ToolTip && chevronRect(option.rect).contains(event->pos())) {
        QToolTip::showText(
            event->globalPos(),
            index.sibling(index.row(), TransportTableModel::View).data(Qt::ToolTipRole).toString(),
            view);
        return true;
    }
    return CutTextDelegate::helpEvent(event, view, option, index);
}

}  // namespace carvela
