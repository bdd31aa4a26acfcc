#pragma once

#include "core/profile/entity_profile_form.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace carvela {

class ProfileChangesModel;
class Spinner;

// A list of changes, current and proposed side by side, as tall as its rows.
void setUpChangesTable(QTableView* table, ProfileChangesModel* model);

// The review of a proposal: only the changed fields, current and proposed
// side by side, with the send button (a spinner while it goes) and the way
// back to the form.
class ProfileReview : public QWidget {
    Q_OBJECT
public:
    explicit ProfileReview(QWidget* parent = nullptr);

    void setChanges(QList<ProfileChange> changes);
    bool hasChanges() const;
    void retranslate(const QString& language);
    // The buttons as the page's state has them; reviewing: this face is shown.
    void refresh(bool editable, bool busy, bool reviewing);

signals:
    void confirmClicked();
    void editClicked();

private:
    QLabel* m_title;
    QLabel* m_note;
    QTableView* m_table;
    ProfileChangesModel* m_changes;
    QPushButton* m_confirm;
    QPushButton* m_edit;
    Spinner* m_spinner;
};

}  // namespace carvela
