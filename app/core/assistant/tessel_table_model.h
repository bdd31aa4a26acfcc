#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace carvela {

// The cells of an answer's table, every row as wide as the first. Only the
// display text: no tool tips or other roles that a view might render as rich text.
class TesselTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TesselTableModel(QList<QStringList> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<QStringList> m_rows;
};

}  // namespace carvela
