#pragma once

#include "core/profile/entity_profile_form.h"
#include "ui/kit/row_table_model.h"

namespace carvela {

// The review step's list: one row per changed field, with the field, its
// current text and the proposed one side by side. Texts are shown as plain
// text by the view and in tool tips; the model holds them as they came.
class ProfileChangesModel : public RowTableModel<QList<ProfileChange>> {
    Q_OBJECT
public:
    enum Column { Field = 0, Current, Proposed, ColumnCount };

    explicit ProfileChangesModel(QObject* parent = nullptr);

    void setChanges(QList<ProfileChange> changes);
    const QList<ProfileChange>& changes() const { return rows(); }

private:
    QStringList captions() const override;
    QVariant displayText(const ProfileChange& change, int column) const override;
    QVariant cellData(const ProfileChange& change, const QModelIndex& index,
                      int role) const override;
};

}  // namespace carvela
