#include "ui/requests/combined_price_model.h"

#include "ui/kit/card_delegate.h"
#include "ui/kit/current_row.h"

namespace carvela {

CombinedPriceModel::CombinedPriceModel(QObject* parent) : QAbstractTableModel(parent) {}

void CombinedPriceModel::setPrices(std::shared_ptr<const PriceList> prices, QList<int> shown) {
    beginResetModel();
    m_prices = std::move(prices);
    m_shown = m_prices ? std::move(shown) : QList<int>();
    endResetModel();
}

void CombinedPriceModel::setCaptions(QStringList headings, QString choose) {
    m_headings = std::move(headings);
    m_choose = std::move(choose);
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_shown.isEmpty()) {
        emit dataChanged(index(0, Choose), index(int(m_shown.size()) - 1, Choose));
    }
}

// A card: the route with flags (or the cities joined by an arrow), the
// names, the cargo in grey; the number and the price at the right.
QVariant CombinedPriceModel::cardData(const CombinedPrice& p, int role) {
    const bool countries = !p.Pais_Origem.isEmpty() || !p.Pais_Destino.isEmpty();
    const bool names = !p.Nome_Origem.isEmpty() || !p.Nome_Destino.isEmpty();
    switch (role) {
        case CardLineCountRole:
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

const CombinedPrice& CombinedPriceModel::priceAt(int row) const {
    return m_prices->prices().at(m_shown.at(row));
}

int CombinedPriceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_shown.size());
}

int CombinedPriceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CombinedPriceModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const CombinedPrice& p = priceAt(index.row());
    const int column = index.column();
    if (role == RowKeyRole) {
        return p.Combinado;
    }
    if (column == Number && role >= CardLinesRole && role <= CardLineCountRole) {
        return cardData(p, role);
    }
    if (role == PriceIndexRole) {
        return m_shown.at(index.row());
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
    if (role != Qt::DisplayRole) {
        return {};
    }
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
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return m_headings.value(section);
    }
    if (role == Qt::TextAlignmentRole) {
        return section == Price ? int(Qt::AlignRight | Qt::AlignVCenter)
                                : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

}  // namespace carvela
