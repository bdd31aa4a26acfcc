/*
 * Turns transport rows into what the table, its headers and the cards show. Cell texts come from
 * displayText, while cellData answers the other roles and hands the card roles to cardData; both
 * draw on the same status labels and quantity format, so table and cards agree. Two pieces of
 * state steer the output: the language, which the cached labels must follow, and the agenda flag,
 * which drops the countries and adds a box to the row headers.
 */
#include "ui/transports/transport_table_model.h"

#include "core/i18n/app_formats.h"
#include "core/i18n/client_texts.h"
#include "ui/kit/card_delegate.h"
#include "ui/kit/current_row.h"
#include "ui/kit/icons.h"

namespace carvela {

TransportTableModel::TransportTableModel(QObject* parent) : RowTableModel(ColumnCount, parent) {}

// The old mode is compared before m_agenda is overwritten, and the new one is stored before either
// base call, so a view that reads again in response already gets it. With both values unchanged
// nothing is announced.
void TransportTableModel::setLanguage(const QString& language, bool agenda) {
    const bool agendaChanged = agenda != m_agenda;
    m_agenda = agenda;
    if (language != this->language()) {
        RowTableModel::setLanguage(language);
    } else if (agendaChanged) {
        textsChanged();
    }
}

// The labels are held per language, so without this rebuild cells and card chips would keep the
// previous language.
void TransportTableModel::languageChanged() {
    m_statuses = StatusTexts(language());
}

QString TransportTableModel::quantity(const Row& row) const {
    return AppFormats(language()).quantity(row.value(QStringLiteral("Quantidade")));
}

// The side is the ending of the field names: "Origem" reads Cidade_Origem, Nome_Origem and
// Data_Origem. An empty field keeps its line, so Porto without a name gives "Porto", a blank line,
// then the date.
QString TransportTableModel::placeText(const Row& row, const QString& side) {
    return row.value(QStringLiteral("Cidade_") + side) + QLatin1Char('\n') +
           row.value(QStringLiteral("Nome_") + side) + QLatin1Char('\n') +
           row.value(QStringLiteral("Data_") + side);
}

QVariant TransportTableModel::displayText(const Row& row, int column) const {
    switch (column) {
        case Transport:
            return QStringLiteral("#") + row.value(QStringLiteral("Agenda")) + QLatin1Char('\n') +
                   m_statuses.label(row) + QLatin1Char('\n') +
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
}

QVariant TransportTableModel::rowKey(const Row& row) const {
    return row.value(QStringLiteral("Agenda"));
}

QVariant TransportTableModel::cellData(const Row& row, const QModelIndex& index, int role) const {
    // This range test needs the card roles to be consecutive, from CardTitleRole to
    // CardButtonsRole, and the model's own roles to lie outside them, or the switch below would
    // not be reached for those.
    if (role >= CardTitleRole && role <= CardButtonsRole) {
        return index.column() == Transport ? cardData(row, role) : QVariant();
    }
    switch (role) {
        case Qt::ToolTipRole:
            return index.column() == View ? ClientTexts(language())["view"] : QVariant();
        case CountryRole:
            if (m_agenda) {
                // Agenda mode answers an empty string for every column; in the history, columns
                // other than the two places give an invalid value instead.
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
            return position(index.row());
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
        // A card has four fixed lines, plus the guide and the vehicle when present, so four to
        // six. A further line means raising kCardLines too.
        case CardLinesRole: {
            using Weight = CardLine::Weight;
            QList<CardLine> lines;
            const QString guide = row.value(QStringLiteral("Guia_Transporte"));
            // An empty guide adds no line here, whereas the table cell keeps its third line blank.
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
            // The plate decides the whole line: when it is empty, the trailers are left out with
            // it.
            if (!vehicle.isEmpty()) {
                lines.append(CardLine::of(vehicle + dot + row.value(QStringLiteral("Reboque")) +
                                              dot + row.value(QStringLiteral("Reboque2")),
                                          Weight::Muted));
            }
            return QVariant::fromValue(lines);
        }
        case CardButtonsRole:
            return QVariant::fromValue(QList<CardButton>{
                {OpenAction, LineIcon::Chevron, ClientTexts(language())["view"]}});
        default:
            return {};
    }
}

QVariant TransportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // The agenda's selection box at the start of each row.
        if (role == Qt::DecorationRole && m_agenda) {
            // Built on the first request and then shared by all rows, so repainting headers does
            // not create the icon again.
            static const QIcon box = lineIcon(LineIcon::CheckBox);
            return box;
        }
        // The empty text keeps row numbers out of the vertical header; these sections never reach
        // the base.
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    return RowTableModel::headerData(section, orientation, role);
}

// The order must match the Column enum, ending with the empty caption of the view button's column.
// A new column needs its entry at the same place in both.
QStringList TransportTableModel::captions() const {
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    // Over the vehicle cells' two lines, the plate over the trailers: a
    // heading of one line would need a column wider than the narrowest
    // table has.
    return {client["transport"],
            request["origin"],
            request["destination"],
            request["cargo"],
            request["quantity"],
            client["vehicle"] + QLatin1Char('\n') + client["trailers"],
            QString()};
}

}  // namespace carvela
