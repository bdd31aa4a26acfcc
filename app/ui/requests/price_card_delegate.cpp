/*
 * Paints an agreed price as a rounded card and tells the list how tall that card is. The right
 * part is measured first, from the price and the number, and the left part gets the width that
 * remains, filled downwards in lines of equal height. paint() and sizeHint() share no layout code:
 * they agree because both ask withCountries() and withNames() and use the same constants, so a
 * line added to one has to be counted in the other.
 */
#include "ui/requests/price_card_delegate.h"

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/requests/combined_price_model.h"
#include "ui/requests/place_painter.h"

#include <QPainter>

namespace carvela {

namespace {

constexpr int kLine = 22;
constexpr int kPadding = 12;
constexpr int kGap = 4;  // between cards

// The cast is unchecked: the view has to show a CombinedPriceModel directly, since a proxy's index
// would carry the proxy as its model.
const CombinedPrice& priceOf(const QModelIndex& index) {
    return static_cast<const CombinedPriceModel*>(index.model())->priceAt(index.row());
}

// One country is enough for the two-line route; the place without one is then drawn without flag
// or code.
bool withCountries(const CombinedPrice& p) {
    return !p.Pais_Origem.isEmpty() || !p.Pais_Destino.isEmpty();
}

bool withNames(const CombinedPrice& p) {
    return !p.Nome_Origem.isEmpty() || !p.Nome_Destino.isEmpty();
}

// The size comes from here and not from the given font: 13 points, or 10.4 at a scale of 0.8.
QFont sized(const QFont& font, int weight, double scale = 1.0) {
    QFont f = font;
    f.setPointSizeF(13 * scale);
    f.setWeight(QFont::Weight(weight));
    return f;
}

}  // namespace

void PriceCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const Theme& theme = transportTheme();
    const CombinedPrice& p = priceOf(index);
    const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(theme.cardBorder, 1));
    painter->setBrush(theme.surface);
    // The half pixel inwards centres the one-pixel border on whole pixels, which keeps it sharp.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // The right part: number, price and chevron.
    const QFont small = sized(option.font, QFont::Normal, 0.8);
    const QFont price = sized(option.font, QFont::ExtraBold);
    const int rightWidth =
        qMax(QFontMetrics(price).horizontalAdvance(p.price),
             QFontMetrics(small).horizontalAdvance(QStringLiteral("#") + p.Combinado)) +
        8;
    // In a card 300 wide that starts at x 0, the inner area ends at 287 and the chevron starts at
    // 269; with a rightWidth of 60 the right part starts at 205, and the left part gets 205 - 12 -
    // 8 = 185.
    const QRect chevron(inner.right() - 18, inner.center().y() - 9, 18, 18);
    const QRect right(chevron.left() - rightWidth - 4, inner.top(), rightWidth, inner.height());
    painter->setFont(small);
    painter->setPen(theme.muted);
    painter->drawText(QRect(right.left(), right.center().y() - kLine, right.width(), kLine),
                      Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("#") + p.Combinado);
    painter->setFont(price);
    painter->setPen(theme.primary);
    painter->drawText(QRect(right.left(), right.center().y(), right.width(), kLine),
                      Qt::AlignRight | Qt::AlignVCenter, p.price);
    lineIcon(LineIcon::Chevron, theme.muted).paint(painter, chevron);

    // The left part, line by line.
    const int width = right.left() - inner.left() - 8;
    int y = inner.top();
    const QFont body = sized(option.font, QFont::Normal);
    if (withCountries(p)) {
        PlacePainter::paint(*painter, QRect(inner.left(), y, width, kLine), p.Pais_Origem,
                            p.Cidade_Origem, body, theme.primary);
        y += kLine;
        PlacePainter::paint(*painter, QRect(inner.left(), y, width, kLine), p.Pais_Destino,
                            p.Cidade_Destino, body, theme.primary);
        y += kLine;
    } else {
        const QFont route = sized(option.font, QFont::ExtraBold);
        painter->setFont(route);
        painter->setPen(theme.primary);
        painter->drawText(
            QRect(inner.left(), y, width, kLine), Qt::AlignLeft | Qt::AlignVCenter,
            elidedText(QFontMetrics(route),
                       p.Cidade_Origem + QStringLiteral(" → ") + p.Cidade_Destino, width));
        y += kLine;
    }
    if (withNames(p)) {
        const QFont names = sized(option.font, QFont::DemiBold);
        painter->setFont(names);
        painter->setPen(theme.primary);
        painter->drawText(
            QRect(inner.left(), y, width, kLine), Qt::AlignLeft | Qt::AlignVCenter,
            elidedText(QFontMetrics(names), p.Nome_Origem + QStringLiteral(" → ") + p.Nome_Destino,
                       width));
        y += kLine;
    }
    painter->setFont(body);
    painter->setPen(theme.muted);
    painter->drawText(QRect(inner.left(), y, width, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                      elidedText(QFontMetrics(body), p.Tipo_Carga_Descricao, width));
    painter->restore();
}

QSize PriceCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const CombinedPrice& p = priceOf(index);
    // Two lines for the places or one for the joined cities, one for the names if there are any,
    // and the cargo line, which is drawn even when empty. With countries and names the height is 4
    // * 22 + 24 + 4 = 116, with neither 2 * 22 + 24 + 4 = 72.
    const int lines = (withCountries(p) ? 2 : 1) + (withNames(p) ? 1 : 0) + 1;
    return {option.rect.width() > 0 ? option.rect.width() : 300,
            lines * kLine + 2 * kPadding + kGap};
}

}  // namespace carvela
