#pragma once

#include "core/backoffice/row.h"

#include <QAbstractTableModel>
#include <memory>

namespace carvela {

// The requests that pass the filters, as rows of the request table and the
// cards. Every text is an answer value, shown as plain text.
class RequestListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Number,
        Origin,
        Destination,
        Cargo,
        Quantity,
        Guide,
        Status,
        Actions,
        ColumnCount
    };
    enum Role { CountryRole = Qt::UserRole + 1 };

    explicit RequestListModel(QObject* parent = nullptr);

    // drafts: the drafts list (plain names) or the confirmed list (flags).
    void setRows(std::shared_ptr<const QList<Row>> rows, QList<int> shown, bool drafts);
    // Headings and status labels in a language.
    void setLanguage(const QString& language);

    const Row& rowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const QList<Row>> m_rows;
    QList<int> m_shown;
    bool m_drafts = true;
    QString m_language = QStringLiteral("PT");
};

}  // namespace carvela
