#pragma once

#include "core/profile/entity_profile_form.h"
#include "core/profile/entity_profile_service.h"
#include "ui/kit/reading_page.h"
#include "ui/kit/unsent_input.h"
#include "ui/profile/profile_seams.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace carvela {

class PlainLabel;
class ProfileChangesModel;
class SignInAgainButton;
class Spinner;
class TransientMessage;

// The customer's company record as a form: the user edits what the back
// office marks as editable, reviews the changes side by side and sends them
// as a proposal for the carrier's approval. Opened as a full-screen view
// from the Settings screen; the Session's Lingua is the page's language.
class EntityProfilePage : public ReadingPage, public UnsentInput {
    Q_OBJECT
public:
    explicit EntityProfilePage(Session session, ProfileSeams seams = ProfileSeams::standard(),
                               QWidget* parent = nullptr);
    ~EntityProfilePage() override;

    // Reads the record again (the title bar's refresh button).
    void reload() override;
    // The form's send button: validates and opens the review of the changes.
    void send();
    // The review's confirmation: sends the proposal with the versions read.
    void confirm();
    // Back from the review to the form, every edit kept.
    void backToForm();

    const EntityProfileFormState& state() const { return m_state; }
    // The trimmed text of an input; "" for an unknown key.
    QString value(const QString& key) const;
    ProfileInputTexts texts() const;
    bool reviewing() const { return m_reviewing; }
    QLineEdit* input(const QString& key) const { return m_inputs.value(key); }
    // Typed while an editable field differs from the record as read;
    // awaiting while a proposal is on its way.
    Unsent unsentInput() const override;

protected:
    void retranslate() override;
    void readStateChanged() override;

private:
    struct Caption {
        QPointer<QLabel> label;
        QString key;
    };

    EntityProfileService& service();
    QCoro::Task<void> sendProposal(ProfileElement proposal, ProfileInputTexts texts);
    void buildForm();
    void restoreEdits(const ProfileInputTexts& edits);
    void refresh();
    QWidget* card(const ProfileCard& card, QWidget* parent);
    QLabel* caption(const QString& key, QWidget* parent, const char* name = nullptr);

    ProfileSeams m_seams;
    EntityProfileFormState m_state;
    std::shared_ptr<EntityProfileService> m_service;
    bool m_loading = false;
    bool m_reviewing = false;
    QSet<QString> m_invalid;

    QHash<QString, QLineEdit*> m_inputs;
    QHash<QString, QLabel*> m_invalidLabels;
    QList<Caption> m_captions;

    QLabel* m_explain;
    QLabel* m_message;
    SignInAgainButton* m_signInAgain = nullptr;
    QLabel* m_demo;
    QWidget* m_record;  // the record's face: its name, notices, cards, send button
    QVBoxLayout* m_recordLayout;
    QWidget* m_review;  // the review's face
    QLabel* m_reviewTitle;
    QLabel* m_reviewNote;
    QTableView* m_reviewTable;
    ProfileChangesModel* m_changes;
    ProfileChangesModel* m_pendingChanges;  // the proposal awaiting approval
    QTableView* m_pendingTable = nullptr;
    QPushButton* m_confirm;
    QPushButton* m_edit;
    Spinner* m_confirmSpinner;
    QPushButton* m_send = nullptr;
    PlainLabel* m_name = nullptr;
    QLabel* m_pending = nullptr;
    QLabel* m_readOnly = nullptr;
    TransientMessage* m_toast = nullptr;
};

}  // namespace carvela
