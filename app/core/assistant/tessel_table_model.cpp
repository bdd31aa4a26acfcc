/*
 * Serves a list of text rows to Qt views as a flat, read-only table, sized by the number of rows
 * and the width of the first.
 */
#include "core/assistant/tessel_table_model.h"

namespace carvela {

TesselTableModel::TesselTableModel(QList<QStringList> rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::move(rows)) {}

int TesselTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TesselTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || m_rows.isEmpty() ? 0 : int(m_rows.first().size());
}

QVariant TesselTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) {
        return {};
    }
    // QList::value() gives an empty string where a row is shorter than the first, so uneven rows
    // never read out of range.
    return m_rows[index.row()].value(index.column());
}

Qt::ItemFlags TesselTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace carvela
