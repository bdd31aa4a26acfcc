#pragma once

#include "core/platform/failure.h"
#include "core/profile/entity_profile.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace carvela {

// The texts of the form's inputs by input key, as the user left them.
using ProfileInputTexts = QHash<QString, QString>;

enum class InputKeyboard { Text, Email, Phone };

// One text input of the form.
struct ProfileInput {
    QString key;       // "a:<id>:<element>", "c:<id>:name", "n:<id>:<type>:value|extension"
    QString initial;   // the text as loaded
    QString labelKey;  // key of its caption in EntityProfileTexts
    int maxLength = 0;
    bool itemEditable = false;  // its address or contact is marked editable
    bool required = false;
    // An e-mail number's extension has no input on screen unless the record
    // holds one; an input not shown is never validated and keeps its text.
    bool shown = true;
    InputKeyboard keyboard = InputKeyboard::Text;
};

// One card of the form: an address or a contact with its inputs, in order.
struct ProfileCard {
    enum class Kind { Address, Contact };
    Kind kind = Kind::Address;
    QString id;
    bool editable = false;
    QList<ProfileInput> inputs;
};

namespace profile_key {
QString address(const QString& id, const QString& element);
QString contactName(const QString& id);
QString numberValue(const QString& id, const QString& type);
QString numberExtension(const QString& id, const QString& type);
}  // namespace profile_key

// What the input keys of each address and contact use for its Id: the Id
// itself, or for an item without one (or with an Id already taken) a mark
// of its place that no Id of the record has, so that every item keeps
// inputs of its own.
QStringList addressKeys(const EntityProfile& profile);
QStringList contactKeys(const EntityProfile& profile);

// The cards of a record: addresses first, then contacts with their numbers.
QList<ProfileCard> profileCards(const EntityProfile& profile);

// The input texts as loaded.
ProfileInputTexts initialTexts(const EntityProfile& profile);

// Characters as the user counts them (an emoji is one).
qsizetype characterCount(const QString& text);

// The keys of the inputs that fail validation: of an editable item only and
// shown on screen, a required input empty after trimming, or any text over
// its maximum.
QSet<QString> invalidInputs(const EntityProfile& profile, const ProfileInputTexts& texts);

// The proposal: Profile with the changed editable addresses (all six fields)
// and the changed editable contacts (the name and only the changed numbers),
// every text trimmed. A value that differs from the loaded one only by blanks
// around it is not a change.
ProfileElement buildProposal(const EntityProfile& profile, const ProfileInputTexts& texts);
bool proposalIsEmpty(const ProfileElement& proposal);

// One changed field as the review step lists it.
struct ProfileChange {
    ProfileCard::Kind kind = ProfileCard::Kind::Address;
    QString item;      // the address's first line or the contact's name, as loaded
    QString labelKey;  // the field's caption in EntityProfileTexts
    QString current;   // as loaded
    QString proposed;  // trimmed, as it would be sent
};

// Exactly the fields whose change the proposal carries, in form order.
QList<ProfileChange> profileChanges(const EntityProfile& profile, const ProfileInputTexts& texts);

// The inputs of editable items whose text differs from the loaded record
// beyond blanks: what the user typed, carried over when the record is read
// again so that a refresh (after a conflict, say) loses nothing typed.
ProfileInputTexts profileEdits(const EntityProfile& profile, const ProfileInputTexts& texts);

// The page's state apart from its widgets, brought up to date in one place.
struct EntityProfileFormState {
    std::optional<EntityProfile> profile;
    std::optional<QString> message;  // a key of EntityProfileTexts
    // The proxy's part in the failed read or send that message tells of,
    // whose own text the page shows in its place.
    std::optional<ProxyFailure::Problem> proxyProblem;
    bool busy = false;
    bool locked = false;     // no sending until the next successful load
    bool rereading = false;  // the read after an unconfirmed send keeps its message
    // The proposal awaiting approval, as the trimmed texts of the inputs it
    // changed; the record itself shows what the back office holds.
    ProfileInputTexts proposed;

    // A proposal may be started now.
    bool editable() const;

    void loadStarted();
    // A record without a pending proposal drops the one remembered.
    void loadSucceeded(EntityProfile loaded);
    // A profile shown before stays shown.
    void loadFailed(std::optional<ProxyFailure::Problem> proxy = std::nullopt);

    enum class SendCheck { Blocked, Invalid, NoChanges, Ready };
    // Steps before sending: blocked (nothing shown, not editable, pending,
    // busy, locked), invalid inputs, or nothing to send (message noChanges).
    SendCheck checkSend(const ProfileInputTexts& texts);
    void sendStarted();
    // The record stays as it was read, marked pending, with the proposal beside it.
    void sendSucceeded(const ProfileInputTexts& texts);
    // The pending proposal's changes against the record shown (current → proposed).
    QList<ProfileChange> pendingChanges() const;
    // The failure's code (saveError for a failure of any other kind); true
    // when the record must be read again at once (code pending).
    bool sendFailed(const std::optional<QString>& code,
                    std::optional<ProxyFailure::Problem> proxy = std::nullopt);
    // The proposal left and its answer was lost, cut short or unreadable: it
    // may be with the carrier. Locked with the message notConfirmed, which
    // stays while the record is read again (the record tells).
    void sendNotConfirmed();
    void finished() { busy = false; }
};

// Proposals sent during this run, by sign-in and company: the back office
// says only that a proposal awaits approval, not what it holds, so a page
// opened again shows it from here. Memory only, like the Session.
namespace sent_proposals {
void remember(const QString& sessionKey, const QString& company, ProfileInputTexts proposed);
ProfileInputTexts recall(const QString& sessionKey, const QString& company);
void forget(const QString& sessionKey, const QString& company);
}  // namespace sent_proposals

}  // namespace carvela
