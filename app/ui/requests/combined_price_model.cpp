/*
 * Presents the loaded prices as table cells and as cards. setPrices() hands the rows to the base
 * model, setCaptions() stores the words around them, and the overrides then answer for one price
 * at a time: displayText() gives a column's text, cellData() the other roles. The card roles of
 * the Number column go on to cardData(), which builds a whole card from one price. The model keeps
 * no copy of a price, so what it shows lives as long as the shared list.
 */
#include "ui/requests/combined_price_model.h"

#include "ui/kit/card_delegate.h"
#include "ui/kit/current_row.h"

namespace carvela {

CombinedPriceModel::CombinedPriceModel(QObject* parent) : RowTableModel(ColumnCount, parent) {}

// The pointer leads to the inner list but shares ownership of the whole PriceList, so the prices
// stay valid even after the page drops its own pointer. A null list gives the base a null pointer
// instead of reading through it.
void CombinedPriceModel::setPrices(std::shared_ptr<const PriceList> prices, QList<int> shown) {
    // The list's own prices, shared rather than copied.
    setRows(
        prices ? std::shared_ptr<const QList<CombinedPrice>>(prices, &prices->prices()) : nullptr,
        std::move(shown));
}

void CombinedPriceModel::setCaptions(QStringList headings, QString choose) {
    m_headings = std::move(headings);
    m_choose = std::move(choose);
    textsChanged();
}

// A card: the route with flags (or the cities joined by an arrow), the
// names, the cargo in grey; the number and the price at the right.
QVariant CombinedPriceModel::cardData(const CombinedPrice& p, int role) {
    // One filled side is enough: a price with only an origin country still gets the two city
    // lines.
    const bool countries = !p.Pais_Origem.isEmpty() || !p.Pais_Destino.isEmpty();
    const bool names = !p.Nome_Origem.isEmpty() || !p.Nome_Destino.isEmpty();
    switch (role) {
        case CardLineCountRole:
            // Must agree with the lines built under CardLinesRole below. With countries and names
            // it is 2 + 1 + 1 = 4; with neither it is 1 + 0 + 1 = 2, the joined cities and the
            // cargo.
            return (countries ? 2 : 1) + (names ? 1 : 0) + 1;
        case CardAsideRole:
            return QStringList{QStringLiteral("#") + p.Combinado, p.price};
        case CardLinesRole: {
            QList<CardLine> lines;
            if (countries) {
                lines.append(
                    CardLine::of(p.Cidade_Origem, CardLine::Weight::Normal, p.Pais_Origem));
                lines.append(
                    CardLine::of(p.Cidade_Destino, CardLine::Weight::Normal, p.Pais_Destino));
            } else {
                lines.append(CardLine::between(p.Cidade_Origem, {}, p.Cidade_Destino, {}));
            }
            if (names) {
                lines.append(CardLine::between(p.Nome_Origem, {}, p.Nome_Destino, {}));
            }
            lines.append(CardLine::of(p.Tipo_Carga_Descricao, CardLine::Weight::Muted));
            return QVariant::fromValue(lines);
        }
        default:
            return {};
    }
}

QVariant CombinedPriceModel::rowKey(const CombinedPrice& p) const {
    return p.Combinado;
}

QVariant CombinedPriceModel::cellData(const CombinedPrice& p, const QModelIndex& index,
                                      int role) const {
    const int column = index.column();
    // The range test relies on the card roles having consecutive values. Other columns fall
    // through and end with an empty answer for these roles.
    if (column == Number && role >= CardLinesRole && role <= CardLineCountRole) {
        return cardData(p, role);
    }
    // Answered before any look at the column, so a view can ask any cell of the row for it.
    if (role == PriceIndexRole) {
        return position(index.row());
    }
    if (role == CountryRole) {
        if (column == Origin) {
            return p.Pais_Origem;
        }
        return column == Destination ? QVariant(p.Pais_Destino) : QVariant();
    }
    if (role == NameRole) {
        if (column == Origin) {
            return p.Nome_Origem;
        }
        return column == Destination ? QVariant(p.Nome_Destino) : QVariant();
    }
    if (role == Qt::TextAlignmentRole) {
        return column == Price ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                               : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    return {};
}

QVariant CombinedPriceModel::displayText(const CombinedPrice& p, int column) const {
    switch (column) {
        case Number:
            return QStringLiteral("#") + p.Combinado;
        case Origin:
            return p.Cidade_Origem;
        case Destination:
            return p.Cidade_Destino;
        case Cargo:
            return p.Tipo_Carga_Descricao;
        case Price:
            return p.price;
        case Choose:
            return m_choose;
        default:
            return {};
    }
}

QVariant CombinedPriceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Headings align as their cells do, so the Price heading stands over its right-aligned
    // figures. Sections out of range are left to the base.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section >= 0 &&
        section < ColumnCount) {
        return section == Price ? int(Qt::AlignRight | Qt::AlignVCenter)
                                : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return RowTableModel::headerData(section, orientation, role);
}

}  // namespace carvela
