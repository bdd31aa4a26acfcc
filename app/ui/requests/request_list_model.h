#pragma once

#include "core/backoffice/row.h"

#include "ui/kit/card_delegate.h"
#include "ui/kit/row_table_model.h"

#include <memory>

namespace carvela {

// The requests that pass the filters, as rows of the request table and the
// cards (painted by the kit's CardDelegate from the card roles of the Number
// column; the Actions column gives the same buttons to the table). Every
// text is an answer value, shown as plain text.
class RequestListModel : public RowTableModel<QList<Row>> {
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
    // While a cancellation runs, the draft buttons are disabled.
    void setBusy(bool busy);

private:
    QStringList captions() const override;
    QVariant displayText(const Row& row, int column) const override;
    QVariant rowKey(const Row& row) const override;
    QVariant cellData(const Row& row, const QModelIndex& index, int role) const override;
    QVariant cardData(const Row& row, int role) const;
    QList<CardButton> buttons(const Row& row) const;

    bool m_drafts = true;
    bool m_busy = false;
};

}  // namespace carvela
