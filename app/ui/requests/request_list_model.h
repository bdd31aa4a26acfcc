#pragma once

#include "core/backoffice/row.h"

#include "ui/kit/card_delegate.h"

#include <QAbstractTableModel>
#include <memory>

namespace carvela {

// The requests that pass the filters, as rows of the request table and the
// cards (painted by the kit's CardDelegate from the card roles of the Number
// column; the Actions column gives the same buttons to the table). Every
// text is an answer value, shown as plain text.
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
    // What a row's buttons do.
    enum Action { Continue = 1, Cancel, View };

    explicit RequestListModel(QObject* parent = nullptr);

    // drafts: the drafts list (plain names) or the confirmed list (flags).
    void setRows(std::shared_ptr<const QList<Row>> rows, QList<int> shown, bool drafts);
    // Headings and status labels in a language.
    void setLanguage(const QString& language);
    // While a cancellation runs, the draft buttons are disabled.
    void setBusy(bool busy);

    const Row& rowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant cardData(const Row& row, int role) const;
    QList<CardButton> buttons(const Row& row) const;

    std::shared_ptr<const QList<Row>> m_rows;
    QList<int> m_shown;
    bool m_drafts = true;
    bool m_busy = false;
    QString m_language = QStringLiteral("PT");
};

}  // namespace carvela
