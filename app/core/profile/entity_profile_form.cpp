/*
 * Lays a loaded record out as keyed text inputs, works out from the edited texts what changed, and
 * tracks the page's state through loading and sending. The cards are built afresh from the record
 * on each call, and validation, change lists and edits go through them; the proposal goes through
 * the record itself and finds the same texts because both sides use the same key functions. A read
 * runs from loadStarted to loadSucceeded or loadFailed, and a send from checkSend and sendStarted
 * to one of the three send results, with finished() clearing busy at the end. Proposals already
 * sent are kept in a map shared by the whole process, outside the page's state.
 */
#include "core/profile/entity_profile_form.h"

namespace carvela {

namespace profile_key {
// The leading letter keeps the kinds apart: an address and a contact may both have Id "7" and
// still get "a:7:Morada1" and "c:7:name".
QString address(const QString& id, const QString& element) {
    return QStringLiteral("a:") + id + QLatin1Char(':') + element;
}
QString contactName(const QString& id) {
    return QStringLiteral("c:") + id + QStringLiteral(":name");
}
QString numberValue(const QString& id, const QString& type) {
    return QStringLiteral("n:") + id + QLatin1Char(':') + type + QStringLiteral(":value");
}
QString numberExtension(const QString& id, const QString& type) {
    return QStringLiteral("n:") + id + QLatin1Char(':') + type + QStringLiteral(":extension");
}
}  // namespace profile_key

namespace {

// Gives every item a key of its own, in list order, so that keys[i] belongs to items[i]. For the
// Ids "7", "", "7", "#2" the keys are "7", "##2", "#3", "#2": the second item would be "#2" by its
// place, but a later item has that Id, so another # is put in front.
template <typename Item>
QStringList profileItemKeys(const QList<Item>& items) {
    // All Ids are gathered before any key is given out; otherwise a place mark could take the Id
    // of an item further down the list.
    QSet<QString> ids;
    for (const Item& item : items) {
        ids.insert(item.id);
    }
    QSet<QString> taken;
    QStringList keys;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QString key = items[i].id;
        if (key.isEmpty() || taken.contains(key)) {
            key = QStringLiteral("#%1").arg(i + 1);
            while (ids.contains(key) || taken.contains(key)) {
                key.prepend(QLatin1Char('#'));
            }
        }
        taken.insert(key);
        keys.append(key);
    }
    return keys;
}

// The kind is asked before the type, so an e-mail number gets the email caption whatever its type
// says.
QString numberLabel(const EntityContactNumber& number) {
    if (number.isEmail()) {
        return QStringLiteral("email");
    }
    return number.type == QLatin1String("Movel") ? QStringLiteral("mobile")
                                                 : QStringLiteral("phone");
}

// A loaded value and the trimmed text of its input differ beyond blanks around them.
bool changed(const QString& loaded, const QString& text) {
    return loaded.trimmed() != text.trimmed();
}

// An input without an entry in texts counts as untouched and reads as loaded, so a map holding
// just the changed inputs is enough.
QString textOf(const ProfileInputTexts& texts, const ProfileInput& input) {
    return texts.value(input.key, input.initial);
}

}  // namespace

QStringList addressKeys(const EntityProfile& profile) {
    return profileItemKeys(profile.addresses);
}

QStringList contactKeys(const EntityProfile& profile) {
    return profileItemKeys(profile.contacts);
}

QList<ProfileCard> profileCards(const EntityProfile& profile) {
    QList<ProfileCard> cards;
    const QStringList addressKey = addressKeys(profile);
    const QStringList contactKey = contactKeys(profile);
    for (qsizetype i = 0; i < profile.addresses.size(); ++i) {
        const EntityAddress& address = profile.addresses[i];
        // The card carries the Id as read, which may be empty or repeated; the inputs below use
        // the key made from it, which is unique.
        ProfileCard card{ProfileCard::Kind::Address, address.id, address.editable, {}};
        for (const auto& field : addressFields) {
            const QString element = QString::fromUtf16(field.element);
            ProfileInput input;
            input.key = profile_key::address(addressKey[i], element);
            input.initial = address.value(element);
            input.labelKey = element;
            input.maxLength = field.maxLength;
            input.itemEditable = address.editable;
            // The first address line is the one address field that must be filled in.
            input.required = element == QLatin1String("Morada1");
            card.inputs.append(input);
        }
        cards.append(card);
    }
    for (qsizetype i = 0; i < profile.contacts.size(); ++i) {
        const EntityContact& contact = profile.contacts[i];
        const QString& key = contactKey[i];
        ProfileCard card{ProfileCard::Kind::Contact, contact.id, contact.editable, {}};
        ProfileInput name;
        name.key = profile_key::contactName(key);
        name.initial = contact.name;
        name.labelKey = QStringLiteral("name");
        name.maxLength = contactFieldMaxLength;
        name.itemEditable = contact.editable;
        name.required = true;
        // The name has to stay the first input, because profileChanges takes the first input's
        // loaded text as the title of the item. For an address that is Morada1, the first of
        // addressFields.
        card.inputs.append(name);
        for (const auto& number : contact.numbers) {
            ProfileInput value;
            value.key = profile_key::numberValue(key, number.type);
            value.initial = number.value;
            value.labelKey = numberLabel(number);
            value.maxLength = contactFieldMaxLength;
            value.itemEditable = contact.editable;
            value.keyboard = number.isEmail() ? InputKeyboard::Email : InputKeyboard::Phone;
            card.inputs.append(value);
            ProfileInput extension;
            extension.key = profile_key::numberExtension(key, number.type);
            extension.initial = number.extension;
            extension.labelKey = QStringLiteral("extension");
            extension.maxLength = contactFieldMaxLength;
            extension.itemEditable = contact.editable;
            extension.keyboard = InputKeyboard::Phone;
            // One the back office holds is shown, so that what goes back with
            // a changed address is in sight and can be corrected.
            extension.shown = !number.isEmail() || !number.extension.isEmpty();
            card.inputs.append(extension);
        }
        cards.append(card);
    }
    return cards;
}

ProfileInputTexts initialTexts(const EntityProfile& profile) {
    ProfileInputTexts texts;
    for (const auto& card : profileCards(profile)) {
        for (const auto& input : card.inputs) {
            texts.insert(input.key, input.initial);
        }
    }
    return texts;
}

qsizetype characterCount(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Counts UTF-16 units but skips a low surrogate that completes a pair: "a" followed by an
        // emoji outside the basic plane is three units and counts as 2. A surrogate without its
        // partner still counts as one.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) {
            ++count;
        }
    }
    return count;
}

QSet<QString> invalidInputs(const EntityProfile& profile, const ProfileInputTexts& texts) {
    QSet<QString> invalid;
    for (const auto& card : profileCards(profile)) {
        if (!card.editable) {
            continue;
        }
        for (const auto& input : card.inputs) {
            if (!input.shown) {
                continue;  // what the user cannot see never blocks a send
            }
            const QString text = textOf(texts, input);
            // Both tests use the trimmed text, which is also what would be sent. Blanks alone
            // therefore leave a required input empty, and blanks at the ends do not use up the
            // maximum; a Morada1 of 80 characters passes and one of 81 fails.
            if ((input.required && text.trimmed().isEmpty()) ||
                characterCount(text.trimmed()) > input.maxLength) {
                invalid.insert(input.key);
            }
        }
    }
    return invalid;
}

// Works on the record in its own order and leaves out items not marked editable, even if texts
// holds something for them. Each item that goes carries its Id and the Version read with it.
ProfileElement buildProposal(const EntityProfile& profile, const ProfileInputTexts& texts) {
    const auto current = [&](const QString& key, const QString& loaded) {
        return texts.value(key, loaded).trimmed();
    };
    const QStringList addressKey = addressKeys(profile);
    const QStringList contactKey = contactKeys(profile);
    QList<ProfileElement> addresses;
    for (qsizetype i = 0; i < profile.addresses.size(); ++i) {
        const EntityAddress& address = profile.addresses[i];
        if (!address.editable) {
            continue;
        }
        // Fields are collected whether changed or not, since an address goes out whole; this flag
        // then decides if it goes at all. Editing Numero alone sends all six fields, editing none
        // sends no Address.
        bool any = false;
        QList<ProfileElement> children{profileElement(QStringLiteral("Id"), address.id),
                                       profileElement(QStringLiteral("Version"), address.version)};
        for (const auto& field : addressFields) {
            const QString element = QString::fromUtf16(field.element);
            const QString loaded = address.value(element);
            const QString text = current(profile_key::address(addressKey[i], element), loaded);
            any = any || changed(loaded, text);
            children.append(profileElement(element, text));
        }
        if (any) {
            addresses.append(ProfileElement::parent(QStringLiteral("Address"), children));
        }
    }
    QList<ProfileElement> contacts;
    for (qsizetype i = 0; i < profile.contacts.size(); ++i) {
        const EntityContact& contact = profile.contacts[i];
        const QString& key = contactKey[i];
        if (!contact.editable) {
            continue;
        }
        QList<ProfileElement> numbers;
        for (const auto& number : contact.numbers) {
            const QString value = current(profile_key::numberValue(key, number.type), number.value);
            const QString extension =
                current(profile_key::numberExtension(key, number.type), number.extension);
            // Value and extension travel together, so a change to either sends both, with the
            // number's own Version.
            if (changed(number.value, value) || changed(number.extension, extension)) {
                numbers.append(ProfileElement::parent(
                    QStringLiteral("Number"),
                    {profileElement(QStringLiteral("Type"), number.type),
                     profileElement(QStringLiteral("Version"), number.version),
                     profileElement(QStringLiteral("Value"), value),
                     profileElement(QStringLiteral("Extension"), extension)}));
            }
        }
        const QString name = current(profile_key::contactName(key), contact.name);
        // A changed number is enough to send the contact, and so is a changed name. With the name
        // alone changed, Numbers is still written, as an empty element.
        if (numbers.isEmpty() && !changed(contact.name, name)) {
            continue;
        }
        contacts.append(
            ProfileElement::parent(QStringLiteral("Contact"),
                                   {profileElement(QStringLiteral("Id"), contact.id),
                                    profileElement(QStringLiteral("Version"), contact.version),
                                    profileElement(QStringLiteral("Name"), name),
                                    ProfileElement::parent(QStringLiteral("Numbers"), numbers)}));
    }
    return ProfileElement::parent(QStringLiteral("Profile"),
                                  {ProfileElement::parent(QStringLiteral("Addresses"), addresses),
                                   ProfileElement::parent(QStringLiteral("Contacts"), contacts)});
}

// Addresses and Contacts are part of each proposal from buildProposal, even with nothing in them,
// so the test has to look one level below the root.
bool proposalIsEmpty(const ProfileElement& proposal) {
    for (const auto& part : proposal.children) {
        if (!part.children.isEmpty()) {
            return false;
        }
    }
    return true;
}

// Applies the same trimming and comparison as buildProposal, so the list the user sees agrees with
// what is sent. Inputs not shown are compared too; their text normally equals the loaded one and
// then adds nothing.
QList<ProfileChange> profileChanges(const EntityProfile& profile, const ProfileInputTexts& texts) {
    QList<ProfileChange> result;
    for (const auto& card : profileCards(profile)) {
        if (!card.editable) {
            continue;
        }
        // The loaded text names the item even when that very field was edited, so the user
        // recognises the entry as the record shows it.
        const QString item = card.inputs.isEmpty() ? QString() : card.inputs.first().initial;
        for (const auto& input : card.inputs) {
            const QString text = textOf(texts, input).trimmed();
            if (changed(input.initial, text)) {
                result.append({card.kind, item, input.labelKey, input.initial, text});
            }
        }
    }
    return result;
}

ProfileInputTexts profileEdits(const EntityProfile& profile, const ProfileInputTexts& texts) {
    ProfileInputTexts edits;
    for (const auto& card : profileCards(profile)) {
        if (!card.editable) {
            continue;
        }
        for (const auto& input : card.inputs) {
            const auto it = texts.constFind(input.key);
            // The text is kept as typed, blanks included, because it goes back into an input. A
            // key missing from texts is no edit.
            if (it != texts.cend() && changed(input.initial, *it)) {
                edits.insert(input.key, *it);
            }
        }
    }
    return edits;
}

bool EntityProfileFormState::editable() const {
    // The profile is tested first, since the later conditions read through it.
    return profile && profile->editable && !profile->pending && !busy && !locked;
}

void EntityProfileFormState::loadStarted() {
    busy = true;
    // After an unconfirmed send the user must still see that message during the read that follows,
    // so it is cleared for ordinary loads only.
    if (!rereading) {
        message.reset();
    }
}

// Lifts the lock left by a failed send or read, since the form now rests on a fresh record. A
// message is left in place, and busy stays set until finished().
void EntityProfileFormState::loadSucceeded(EntityProfile loaded) {
    profile = std::move(loaded);
    locked = false;
    if (!profile->pending) {
        proposed.clear();  // approved or rejected meanwhile
    }
    rereading = false;
}

void EntityProfileFormState::loadFailed(std::optional<ProxyFailure::Problem> proxy) {
    message = QString::fromLatin1(profile_code::loadError);
    proxyProblem = proxy;
    // The old record may still be on screen, but it could be out of date, so nothing can be sent
    // from it until a read succeeds.
    locked = true;
    rereading = false;
}

EntityProfileFormState::SendCheck EntityProfileFormState::checkSend(
    const ProfileInputTexts& texts) {
    // Has to come first: editable() is false without a profile, and the steps below dereference
    // it.
    if (!editable()) {
        return SendCheck::Blocked;
    }
    if (!invalidInputs(*profile, texts).isEmpty()) {
        return SendCheck::Invalid;
    }
    if (proposalIsEmpty(buildProposal(*profile, texts))) {
        // Sets a message for this result alone; after Blocked or Invalid the earlier message stays
        // as it was.
        message = QStringLiteral("noChanges");
        return SendCheck::NoChanges;
    }
    return SendCheck::Ready;
}

void EntityProfileFormState::sendStarted() {
    busy = true;
    message.reset();
}

// The edits are taken against the record as read, which is not overwritten with them, so both the
// current and the proposed text remain available. Marking it pending makes editable() false, which
// blocks a second send.
void EntityProfileFormState::sendSucceeded(const ProfileInputTexts& texts) {
    if (!profile) {
        return;
    }
    proposed.clear();
    const ProfileInputTexts edits = profileEdits(*profile, texts);
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
        proposed.insert(it.key(), it.value().trimmed());
    }
    profile->pending = true;
}

QList<ProfileChange> EntityProfileFormState::pendingChanges() const {
    if (!profile || !profile->pending) {
        return {};
    }
    // The stored texts cover just the changed inputs; all others fall back to their loaded text
    // and so do not appear as changes.
    return profileChanges(*profile, proposed);
}

namespace sent_proposals {

namespace {
// Created on first use and kept until the process ends. The map has no lock, so its users must
// stay on one thread.
QHash<QString, ProfileInputTexts>& store() {
    static QHash<QString, ProfileInputTexts> proposals;
    return proposals;
}
QString storeKey(const QString& sessionKey, const QString& company) {
    // The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise
    // share one key.
    return sessionKey + QLatin1Char('\n') + company;
}
}  // namespace

// A later proposal for the same sign-in and company replaces the earlier one.
void remember(const QString& sessionKey, const QString& company, ProfileInputTexts proposed) {
    store().insert(storeKey(sessionKey, company), std::move(proposed));
}

ProfileInputTexts recall(const QString& sessionKey, const QString& company) {
    // Returns a copy, which is empty when nothing was remembered.
    return store().value(storeKey(sessionKey, company));
}

void forget(const QString& sessionKey, const QString& company) {
    store().remove(storeKey(sessionKey, company));
}

}  // namespace sent_proposals

bool EntityProfileFormState::sendFailed(const std::optional<QString>& code,
                                        std::optional<ProxyFailure::Problem> proxy) {
    const QString key = code.value_or(QString::fromLatin1(profile_code::saveError));
    message = key;
    // A code means the back office itself answered, so a proxy problem is kept only when there is
    // none.
    proxyProblem = code ? std::nullopt : proxy;
    // Invalid input can be corrected and sent again from the same record. The other failures, a
    // conflict for example, lock the form until the record has been read anew.
    if (key != QLatin1String(profile_code::invalid)) {
        locked = true;
    }
    return key == QLatin1String(profile_code::pending);
}

// Must run before the loadStarted() of the following read, which checks rereading to decide
// whether the message stays. A successful read then unlocks the form and leaves the message
// standing; a failed one replaces it with loadError.
void EntityProfileFormState::sendNotConfirmed() {
    message = QStringLiteral("notConfirmed");
    locked = true;
    rereading = true;
}

}  // namespace carvela
