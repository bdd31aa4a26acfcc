#include "ui/requests/request_list_model.h"

#include "core/i18n/app_formats.h"

#include "core/i18n/client_texts.h"
#include "core/requests/request_list.h"
#include "ui/kit/country_label.h"
#include "ui/kit/current_row.h"

#include <QIcon>

namespace carvela {

RequestListModel::RequestListModel(QObject* parent) : QAbstractTableModel(parent) {}

void RequestListModel::setRows(std::shared_ptr<const QList<Row>> rows, QList<int> shown,
                               bool drafts) {
    beginResetModel();
    m_rows = std::move(rows);
    m_shown = m_rows ? std::move(shown) : QList<int>();
    m_drafts = drafts;
    endResetModel();
}

void RequestListModel::setLanguage(const QString& language) {
    m_language = language;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_shown.isEmpty()) {
        emit dataChanged(index(0, Status), index(int(m_shown.size()) - 1, Status));
    }
}

const Row& RequestListModel::rowAt(int row) const {
    return m_rows->at(m_shown.at(row));
}

int RequestListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_shown.size());
}

int RequestListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RequestListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row& row = rowAt(index.row());
    const int column = index.column();
    const bool place = column == Origin || column == Destination;
    if (role == RowKeyRole) {
        return row.value(QStringLiteral("Pedido"));
    }
    if (role == CountryRole || (role == Qt::DecorationRole && !m_drafts)) {
        if (!place || m_drafts) {
            return {};
        }
        const QString code = shownCountry(row.value(
            column == Origin ? QStringLiteral("Pais_Origem") : QStringLiteral("Pais_Destino")));
        if (role == CountryRole) {
            return code;
        }
        const QIcon flag = CountryLabel::flagIcon(code);
        return flag.isNull() ? QVariant() : QVariant(flag);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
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
            return AppFormats(m_language).quantity(row.value(QStringLiteral("Quantidade")));
        case Guide:
            return row.value(QStringLiteral("Guia_Transporte"));
        case Status:
            return requestStatus(row, ClientTexts(m_language));
        default:
            return {};
    }
}

QVariant RequestListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const ClientTexts client(m_language);
    const RequestTexts request = client.request();
    switch (section) {
        case Number:
            return QStringLiteral("#");
        case Origin:
            return request["origin"];
        case Destination:
            return request["destination"];
        case Cargo:
            return request["cargo"];
        case Quantity:
            return request["quantity"];
        case Guide:
            return request["guide"];
        case Status:
            return client["status"];
        default:
            return QString();
    }
}

}  // namespace carvela
