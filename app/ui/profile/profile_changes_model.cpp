#include "ui/profile/profile_changes_model.h"

#include "core/profile/entity_profile_texts.h"

#include <QTextDocument>

namespace carvela {

ProfileChangesModel::ProfileChangesModel(QObject* parent) : RowTableModel(ColumnCount, parent) {}

void ProfileChangesModel::setChanges(QList<ProfileChange> changes) {
    setRows(std::make_shared<const QList<ProfileChange>>(std::move(changes)));
}

QVariant ProfileChangesModel::displayText(const ProfileChange& change, int column) const {
    switch (column) {
        case Field: {
            const EntityProfileTexts texts(language());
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

QVariant ProfileChangesModel::cellData(const ProfileChange& change, const QModelIndex& index,
                                       int role) const {
    if (role != Qt::ToolTipRole) {
        return {};
    }
    // A tool tip that looks like markup is drawn as markup: the texts come
    // from the record and the user, so they go as escaped plain text.
    const QString text = displayText(change, index.column()).toString();
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QStringList ProfileChangesModel::captions() const {
    const EntityProfileTexts texts(language());
    return {texts["field"], texts["current"], QStringLiteral("→ ") + texts["proposed"]};
}

}  // namespace carvela
