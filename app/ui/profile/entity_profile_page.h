#pragma once

#include "core/profile/entity_profile_form.h"
#include "core/profile/entity_profile_service.h"
#include "ui/kit/reading_page.h"
#include "ui/kit/unsent_input.h"
#include "ui/profile/profile_seams.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;

namespace carvela {

class ProfileRecordView;
class ProfileReview;
class SignInAgainButton;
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
    QLineEdit* input(const QString& key) const;
    // Typed while an editable field differs from the record as read;
    // awaiting while a proposal is on its way.
    Unsent unsentInput() const override;

protected:
    void retranslate() override;
    void readStateChanged() override;

private:
    EntityProfileService& service();
    QCoro::Task<void> sendProposal(ProfileElement proposal, ProfileInputTexts texts);
    void buildForm();
    void restoreEdits(const ProfileInputTexts& edits);
    void refresh();

    ProfileSeams m_seams;
    EntityProfileFormState m_state;
    std::shared_ptr<EntityProfileService> m_service;
    bool m_loading = false;
    bool m_reviewing = false;

    QLabel* m_explain;
    QLabel* m_message;
    SignInAgainButton* m_signInAgain = nullptr;
    QLabel* m_demo;
    ProfileRecordView* m_record;  // the record's face: its name, notices, cards, send button
    ProfileReview* m_review;      // the review's face
    TransientMessage* m_toast = nullptr;
};

}  // namespace carvela
