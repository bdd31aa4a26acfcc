#include "ui/profile/profile_changes_model.h"

#include "core/profile/entity_profile_texts.h"

#include <QTextDocument>

namespace carvela {

ProfileChangesModel::ProfileChangesModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProfileChangesModel::setChanges(QList<ProfileChange> changes) {
    beginResetModel();
    m_changes = std::move(changes);
    endResetModel();
}

void ProfileChangesModel::setLanguage(const QString& language) {
    m_language = language;
    if (!m_changes.isEmpty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, Field));
    }
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int ProfileChangesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_changes.size());
}

int ProfileChangesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProfileChangesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    if (role == Qt::ToolTipRole) {
        // A tool tip that looks like markup is drawn as markup: the texts come
        // from the record and the user, so they go as escaped plain text.
        const QString text = data(index, Qt::DisplayRole).toString();
        return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
    }
    const ProfileChange& change = m_changes[index.row()];
    switch (index.column()) {
        case Field: {
            const EntityProfileTexts texts(m_language);
            const QString kind =
                (change.kind == ProfileCard::Kind::Address ? texts["address"] : texts["contact"]);
            // "Localidade · Morada: Rua do Açúcar"
            return texts.find(change.labelKey).value_or(change.labelKey) + QStringLiteral(" · ") +
                   kind + QStringLiteral(": ") + change.item.trimmed();
        }
        case Current:
            return change.current;
        case Proposed:
            return change.proposed;
        default:
            return {};
    }
}

QVariant ProfileChangesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const EntityProfileTexts texts(m_language);
    switch (section) {
        case Field:
            return texts["field"];
        case Current:
            return texts["current"];
        default:
            return QStringLiteral("→ ") + texts["proposed"];
    }
}

}  // namespace carvela
