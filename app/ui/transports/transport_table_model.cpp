#include "ui/transports/transport_table_model.h"

#include "core/i18n/app_formats.h"
#include "core/i18n/client_texts.h"
#include "ui/kit/card_delegate.h"
#include "ui/kit/current_row.h"
#include "ui/kit/icons.h"

namespace carvela {

TransportTableModel::TransportTableModel(QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::make_shared<TransportRows>()) {}

void TransportTableModel::setRows(std::shared_ptr<const TransportRows> rows, QList<int> shown) {
    beginResetModel();
    m_rows = std::move(rows);
    m_shown = std::move(shown);
    endResetModel();
}

void TransportTableModel::replaceRows(std::shared_ptr<const TransportRows> same) {
    Q_ASSERT(same && same->size() == m_rows->size());
    m_rows = std::move(same);
}

void TransportTableModel::setLanguage(const QString& language, bool agenda) {
    m_language = language;
    m_agenda = agenda;
    m_statuses = StatusTexts(language);
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_shown.isEmpty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
}

QString TransportTableModel::quantity(const Row& row) const {
    return AppFormats(m_language).quantity(row.value(QStringLiteral("Quantidade")));
}

const Row& TransportTableModel::rowAt(int shownRow) const {
    return m_rows->at(m_shown.at(shownRow));
}

int TransportTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_shown.size());
}

int TransportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString TransportTableModel::placeText(const Row& row, const QString& side) {
    return row.value(QStringLiteral("Cidade_") + side) + QLatin1Char('\n') +
           row.value(QStringLiteral("Nome_") + side) + QLatin1Char('\n') +
           row.value(QStringLiteral("Data_") + side);
}

QVariant TransportTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shown.size()) {
        return {};
    }
    const Row& row = rowAt(index.row());
    if (role >= CardTitleRole && role <= CardButtonsRole) {
        return index.column() == Transport ? cardData(row, role) : QVariant();
    }
    switch (role) {
        case RowKeyRole:
            return row.value(QStringLiteral("Agenda"));
        case Qt::DisplayRole:
            switch (index.column()) {
                case Transport:
                    return QStringLiteral("#") + row.value(QStringLiteral("Agenda")) +
                           QLatin1Char('\n') + m_statuses.label(row) + QLatin1Char('\n') +
                           row.value(QStringLiteral("Guia_Transporte"));
                case Origin:
                    return placeText(row, QStringLiteral("Origem"));
                case Destination:
                    return placeText(row, QStringLiteral("Destino"));
                case Cargo:
                    return row.value(QStringLiteral("Tipo_Carga_Descricao"));
                case Quantity:
                    return quantity(row);
                case Vehicle:
                    return row.value(QStringLiteral("Chave")) + QLatin1Char('\n') +
                           row.value(QStringLiteral("Reboque")) + QStringLiteral(" · ") +
                           row.value(QStringLiteral("Reboque2"));
                default:
                    return {};
            }
        case Qt::ToolTipRole:
            return index.column() == View ? ClientTexts(m_language)["view"] : QVariant();
        case CountryRole:
            if (m_agenda) {
                return QString();
            }
            if (index.column() == Origin) {
                return row.value(QStringLiteral("Pais_Origem")).trimmed().toUpper();
            }
            if (index.column() == Destination) {
                return row.value(QStringLiteral("Pais_Destino")).trimmed().toUpper();
            }
            return {};
        case RowPositionRole:
            return m_shown.at(index.row());
        default:
            return {};
    }
}

QVariant TransportTableModel::cardData(const Row& row, int role) const {
    switch (role) {
        case CardTitleRole:
            return QStringLiteral("#") + row.value(QStringLiteral("Agenda"));
        case CardChipRole:
            return m_statuses.label(row);
        case CardLinesRole: {
            using Weight = CardLine::Weight;
            QList<CardLine> lines;
            const QString guide = row.value(QStringLiteral("Guia_Transporte"));
            if (!guide.isEmpty()) {
                lines.append(CardLine::of(guide, Weight::Muted));
            }
            // The history flags the places' countries; the agenda names the cities alone.
            const auto side = [&](const char* field, const QString& place) {
                return row.value(QLatin1String(field) + place);
            };
            const QString from = QStringLiteral("Origem");
            const QString to = QStringLiteral("Destino");
            lines.append(CardLine::between(
                side("Cidade_", from),
                m_agenda ? QString() : side("Pais_", from).trimmed().toUpper(), side("Cidade_", to),
                m_agenda ? QString() : side("Pais_", to).trimmed().toUpper()));
            lines.append(
                CardLine::between(side("Nome_", from), {}, side("Nome_", to), {}, Weight::Muted));
            lines.append(
                CardLine::between(side("Data_", from), {}, side("Data_", to), {}, Weight::Normal));
            const QString dot = QStringLiteral(" · ");
            lines.append(CardLine::of(row.value(QStringLiteral("Tipo_Carga_Descricao")) + dot +
                                      quantity(row)));
            const QString vehicle = row.value(QStringLiteral("Chave"));
            if (!vehicle.isEmpty()) {
                lines.append(CardLine::of(vehicle + dot + row.value(QStringLiteral("Reboque")) +
                                              dot + row.value(QStringLiteral("Reboque2")),
                                          Weight::Muted));
            }
            return QVariant::fromValue(lines);
        }
        case CardButtonsRole:
            return QVariant::fromValue(QList<CardButton>{
                {OpenAction, LineIcon::Chevron, ClientTexts(m_language)["view"]}});
        default:
            return {};
    }
}

QVariant TransportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // The agenda's selection box at the start of each row.
        if (role == Qt::DecorationRole && m_agenda) {
            static const QIcon box = lineIcon(LineIcon::CheckBox);
            return box;
        }
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const ClientTexts client(m_language);
    const RequestTexts request = client.request();
    switch (section) {
        case Transport:
            return client["transport"];
        case Origin:
            return request["origin"];
        case Destination:
            return request["destination"];
        case Cargo:
            return request["cargo"];
        case Quantity:
            return request["quantity"];
        case Vehicle:
            // Over the cells' two lines, the plate over the trailers: a heading
            // of one line would need a column wider than the narrowest table has.
            return client["vehicle"] + QLatin1Char('\n') + client["trailers"];
        default:
            return QString();
    }
}

}  // namespace carvela
