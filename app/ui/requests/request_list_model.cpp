/*
 * Turns request rows into table cells, card parts and buttons, each worked out when asked for from
 * the row, the current language and two flags. cellData chooses by column and role: the Number
 * column carries the whole card, the Actions column just the buttons, and the two place columns a
 * country. The drafts flag set with the rows decides both which buttons a row gets and whether
 * countries appear; the busy flag changes only whether the draft buttons are enabled.
 */
#include "ui/requests/request_list_model.h"

#include "core/i18n/app_formats.h"

#include "core/i18n/client_texts.h"
#include "core/requests/request_list.h"
#include "ui/kit/country_label.h"
#include "ui/kit/current_row.h"

#include <QIcon>

namespace carvela {

RequestListModel::RequestListModel(QObject* parent) : RowTableModel(ColumnCount, parent) {}

void RequestListModel::setRows(std::shared_ptr<const QList<Row>> rows, QList<int> shown,
                               bool drafts) {
    // Set before the rows are handed over, so that anything read during the base call already sees
    // the new list's kind and not the previous one.
    m_drafts = drafts;
    RowTableModel::setRows(std::move(rows), std::move(shown));
}

void RequestListModel::setBusy(bool busy) {
    // An unchanged value emits nothing, so repeated calls cause no repaint.
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    // With no rows the last index would be row -1, which is not a valid cell. With three rows the
    // range runs from row 0 to row 2 over every column, since both Number and Actions answer the
    // buttons role. Naming that single role tells the views that the texts are unchanged.
    if (const int rows = rowCount(); rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1), {CardButtonsRole});
    }
}

// The ids come from the Action enum, and the fourth value says whether the button is enabled. The
// list is built anew at each call, so it follows the busy flag and the language without being
// stored.
QList<CardButton> RequestListModel::buttons(const Row& row) const {
    const ClientTexts texts(language());
    switch (requestActions(row, m_drafts)) {
        case RequestActions::Draft:
            return {{Continue, LineIcon::Edit, texts["continue"], !m_busy},
                    {Cancel, LineIcon::Delete, texts["cancelDraft"], !m_busy}};
        case RequestActions::View:
            // Viewing stays possible while a cancellation runs, so this button ignores the busy
            // flag.
            return {{View, LineIcon::Eye, texts["view"], true}};
        case RequestActions::None:
            break;
    }
    return {};
}

// Serves the Number column's card and the Actions column's buttons, and cellData also builds the
// accessible text from it, so what is read aloud cannot drift from what is painted.
QVariant RequestListModel::cardData(const Row& row, int role) const {
    switch (role) {
        case CardTitleRole:
            return QStringLiteral("#") + row.value(QStringLiteral("Pedido"));
        case CardChipRole:
            return requestStatus(row, ClientTexts(language()));
        case CardLinesRole: {
            const RequestTexts request(language());
            QList<CardLine> lines;
            // The drafts name their places; the confirmed show the countries' flags.
            lines.append(CardLine::between(
                row.value(QStringLiteral("Nome_Origem")),
                m_drafts ? QString() : shownCountry(row.value(QStringLiteral("Pais_Origem"))),
                row.value(QStringLiteral("Nome_Destino")),
                m_drafts ? QString() : shownCountry(row.value(QStringLiteral("Pais_Destino")))));
            lines.append(CardLine::of(row.value(QStringLiteral("Tipo_Carga_Descricao"))));
            lines.append(CardLine::of(
                request["quantity"] + QStringLiteral(": ") +
                AppFormats(language()).quantity(row.value(QStringLiteral("Quantidade"))) +
                QStringLiteral(" · ") + request["freights"] + QStringLiteral(": ") +
                row.value(QStringLiteral("Quantidade_Fretes"))));
            lines.append(CardLine::of(row.value(QStringLiteral("Data_Origem"))));
            const QString guide = row.value(QStringLiteral("Guia_Transporte"));
            // The guide is the one optional line: a card has four lines without it and five with
            // it.
            if (!guide.isEmpty()) {
                lines.append(CardLine::of(guide));
            }
            return QVariant::fromValue(lines);
        }
        case CardButtonsRole:
            return QVariant::fromValue(buttons(row));
        default:
            return {};
    }
}

// The key is the bare request number, without the # that the title and the Number cell put before
// it.
QVariant RequestListModel::rowKey(const Row& row) const {
    return row.value(QStringLiteral("Pedido"));
}

QVariant RequestListModel::cellData(const Row& row, const QModelIndex& index, int role) const {
    const int column = index.column();
    const bool place = column == Origin || column == Destination;
    // The range test relies on the card roles being consecutive, with the title first and the
    // buttons last; a card role numbered outside it would not reach cardData.
    if (column == Number && role >= CardTitleRole && role <= CardButtonsRole) {
        return cardData(row, role);
    }
    if (column == Actions && role == CardButtonsRole) {
        return cardData(row, role);
    }
    if (role == Qt::AccessibleTextRole && column == Number) {
        // A card is read as what it shows, then what its keys do.
        QStringList said{cardData(row, CardTitleRole).toString(),
                         cardData(row, CardChipRole).toString()};
        for (const CardLine& line : cardData(row, CardLinesRole).value<QList<CardLine>>()) {
            // A route line reads as origin → destination; for the other lines the text is enough.
            said.append(line.route ? line.text + QStringLiteral(" → ") + line.to : line.text);
        }
        return said.join(QStringLiteral(", "));
    }
    if (role == Qt::AccessibleDescriptionRole && (column == Number || column == Actions)) {
        QStringList actions;
        // Disabled buttons are named too, so the description stays the same during a cancellation.
        for (const CardButton& button : buttons(row)) {
            actions.append(button.name);
        }
        return actions.join(QStringLiteral(", "));
    }
    if (role == CountryRole || (role == Qt::DecorationRole && !m_drafts)) {
        // Drafts give no country for either role, and the other columns have none to give.
        if (!place || m_drafts) {
            return {};
        }
        const QString code = shownCountry(row.value(
            column == Origin ? QStringLiteral("Pais_Origem") : QStringLiteral("Pais_Destino")));
        if (role == CountryRole) {
            return code;
        }
        const QIcon flag = CountryLabel::flagIcon(code);
        // An empty variant means no decoration, whereas a null icon wrapped in a variant would
        // still count as a value.
        return flag.isNull() ? QVariant() : QVariant(flag);
    }
    return {};
}

QVariant RequestListModel::displayText(const Row& row, int column) const {
    switch (column) {
        case Number:
            return QStringLiteral("#") + row.value(QStringLiteral("Pedido"));
        case Origin:
            return row.value(QStringLiteral("Nome_Origem"));
        case Destination:
            return row.value(QStringLiteral("Nome_Destino"));
        case Cargo:
            return row.value(QStringLiteral("Tipo_Carga_Descricao"));
        case Quantity:
            return AppFormats(language()).quantity(row.value(QStringLiteral("Quantidade")));
        case Guide:
            return row.value(QStringLiteral("Guia_Transporte"));
        case Status:
            return requestStatus(row, ClientTexts(language()));
        default:
            return {};
    }
}

QStringList RequestListModel::captions() const {
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    // The order must match the Column enum, as captions are matched by position. The last one, for
    // Actions, is empty.
    return {QStringLiteral("#"), request["origin"], request["destination"], request["cargo"],
            request["quantity"], request["guide"],  client["status"],       QString()};
}

}  // namespace carvela
