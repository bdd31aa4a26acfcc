#pragma once

#include "core/profile/entity_profile_form.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace carvela {

class PlainLabel;
class ProfileChangesModel;

// The record's face: its name, the notices (a proposal pending, a record
// that cannot be changed), the pending proposal's changes, one card per
// address and contact with its inputs, and the send button. Built anew for
// each record read; the page keeps the state and decides.
class ProfileRecordView : public QWidget {
    Q_OBJECT
public:
    explicit ProfileRecordView(QWidget* parent = nullptr);

    // Everything of the record shown before goes; pending: the proposal
    // awaiting approval, shown beside the record.
    void build(const EntityProfile& profile, QList<ProfileChange> pending, const QString& language);
    // Typed texts into the editable inputs, after a read of the same record.
    void restoreEdits(const ProfileInputTexts& edits);

    QLineEdit* input(const QString& key) const { return m_inputs.value(key); }
    // Every input's text as typed.
    ProfileInputTexts texts() const;
    // The inputs whose text the back office refused; the first in the
    // record's order takes the focus.
    void showInvalid(QSet<QString> keys, const EntityProfile& profile);

    void retranslate(const QString& language);
    // The notices, inputs and send button as the page's state has them.
    void refresh(const EntityProfile& profile, bool editable);

signals:
    void sendClicked();

private:
    struct Caption {
        QPointer<QLabel> label;
        QString key;
    };

    QWidget* card(const ProfileCard& card);
    QLabel* caption(const QString& key, QWidget* parent, const char* name = nullptr);

    QString m_language = QStringLiteral("PT");
    QVBoxLayout* m_layout;
    ProfileChangesModel* m_pendingChanges;
    QSet<QString> m_invalid;
    QHash<QString, QLineEdit*> m_inputs;
    QHash<QString, QLabel*> m_invalidLabels;
    QList<Caption> m_captions;
    QTableView* m_pendingTable = nullptr;
    QPushButton* m_send = nullptr;
    PlainLabel* m_name = nullptr;
    QLabel* m_pending = nullptr;
    QLabel* m_readOnly = nullptr;
};

}  // namespace carvela
