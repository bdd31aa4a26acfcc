#pragma once

#include "core/profile/entity_profile_form.h"

#include <QAbstractTableModel>

namespace carvela {

// The review step's list: one row per changed field, with the field, its
// current text and the proposed one side by side. Texts are shown as plain
// text by the view and in tool tips; the model holds them as they came.
class ProfileChangesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Field = 0, Current, Proposed, ColumnCount };

    explicit ProfileChangesModel(QObject* parent = nullptr);

    void setChanges(QList<ProfileChange> changes);
    void setLanguage(const QString& language);
    const QList<ProfileChange>& changes() const { return m_changes; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<ProfileChange> m_changes;
    QString m_language = QStringLiteral("PT");
};

}  // namespace carvela
