// The company record: its document arrives as text inside the read answer
// and is read with the same strict reader. Whatever it holds, reading gives
// the record or a failure of the documented kinds; the record is what a plain
// walk of the document gives (first Addresses and Contacts only, the first
// item per Id, the first number per type, texts untrimmed), and the form made
// from it has one input per key. First byte: the answer's CanEdit flag (odd: "1").
#include "core/profile/entity_profile_form.h"
#include "core/profile/entity_profile_service.h"
#include "fuzz_support.h"

#include <QSet>

using namespace carvela;
using namespace carvela::fuzz;

namespace {

// Makes a text safe to stand as element content, working on its own copy. The ampersand has to go
// first: replaced last, it would also hit the ampersands that the other replacements put in, and a
// "<" would come back from the parser as the four characters of its entity.
QString escaped(QString text) {
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('\r'), QLatin1String("&#13;"));  // else read as a line feed
}

// The first child element of that name, or -1.
XmlDocument::Node child(const XmlDocument& document, XmlDocument::Node parent, QStringView name) {
    // Counts on document order: what lies inside the parent follows it directly, so the first node
    // outside ends the search. Nodes deeper down are passed over by the parent test, so a Version
    // inside a Number is not taken for the contact's own.
    for (XmlDocument::Node n = parent + 1; n < document.nodeCount(); ++n) {
        if (!isInside(document, n, parent)) {
            break;
        }
        if (document.parent(n) == parent && document.isElement(n) && document.name(n) == name) {
            return n;
        }
    }
    return -1;
}

// A missing parent, a missing element and an empty element all read as an empty text. The test for
// a negative parent keeps child() from starting its walk at node 0.
QString text(const XmlDocument& document, XmlDocument::Node parent, QStringView name) {
    const XmlDocument::Node n = parent < 0 ? -1 : child(document, parent, name);
    return n < 0 ? QString() : document.innerText(n);
}

// A parent of -1 gives an empty list, so callers can pass on the result of child() without looking
// at it.
QList<XmlDocument::Node> children(const XmlDocument& document, XmlDocument::Node parent,
                                  QStringView name) {
    QList<XmlDocument::Node> found;
    for (XmlDocument::Node n = parent + 1; parent >= 0 && n < document.nodeCount(); ++n) {
        if (!isInside(document, n, parent)) {
            break;
        }
        if (document.parent(n) == parent && document.isElement(n) && document.name(n) == name) {
            found.append(n);
        }
    }
    return found;
}

void checkAddresses(const XmlDocument& inner, const EntityProfile& profile) {
    const XmlDocument::Node list = child(inner, inner.root(), u"Addresses");
    QSet<QString> ids;
    qsizetype at = 0;
    for (const XmlDocument::Node node : children(inner, list, u"Address")) {
        const QString id = text(inner, node, u"Id");
        if (!id.isEmpty() && ids.contains(id)) {
            continue;  // the same item sent twice; items without an Id are all kept
        }
        ids.insert(id);
        check(at < profile.addresses.size(), "every first address per Id is read");
        const EntityAddress& address = profile.addresses[at++];
        check(address.id == id && address.version == text(inner, node, u"Version"),
              "an address's Id and Version as written");
        check(address.editable == profileFlag(text(inner, node, u"Editable")), "an address's flag");
        check(address.values.size() == qsizetype(addressFields.size()), "six address fields");
        for (qsizetype i = 0; i < address.values.size(); ++i) {
            const QString element = QString::fromUtf16(addressFields[size_t(i)].element);
            check(address.values[i].first == element &&
                      address.values[i].second == text(inner, node, element),
                  "the address fields in order, untrimmed");
        }
    }
    check(at == profile.addresses.size(), "no address but the first per Id, and every one without");
}

void checkContacts(const XmlDocument& inner, const EntityProfile& profile) {
    const XmlDocument::Node list = child(inner, inner.root(), u"Contacts");
    QSet<QString> ids;
    qsizetype at = 0;
    for (const XmlDocument::Node node : children(inner, list, u"Contact")) {
        const QString id = text(inner, node, u"Id");
        if (!id.isEmpty() && ids.contains(id)) {
            continue;  // the same item sent twice; items without an Id are all kept
        }
        ids.insert(id);
        check(at < profile.contacts.size(), "every first contact per Id is read");
        const EntityContact& contact = profile.contacts[at++];
        check(contact.id == id && contact.version == text(inner, node, u"Version") &&
                  contact.name == text(inner, node, u"Name") &&
                  contact.editable == profileFlag(text(inner, node, u"Editable")),
              "a contact as written");
        QSet<QString> types;
        qsizetype number = 0;
        const XmlDocument::Node numbers = child(inner, node, u"Numbers");
        for (const XmlDocument::Node n : children(inner, numbers, u"Number")) {
            const QString type = text(inner, n, u"Type");
            if (types.contains(type)) {
                continue;
            }
            types.insert(type);
            check(number < contact.numbers.size(), "every first number per type is read");
            const EntityContactNumber& read = contact.numbers[number++];
            check(read.type == type && read.kind == text(inner, n, u"Kind") &&
                      read.version == text(inner, n, u"Version") &&
                      read.value == text(inner, n, u"Value") &&
                      read.extension == text(inner, n, u"Extension"),
                  "a number as written");
        }
        check(number == contact.numbers.size(), "no number but the first per type");
    }
    check(at == profile.contacts.size(), "no contact but the first per Id, and every one without");
}

// One input per key, so that no two items share what the user types. Keys
// join Id and type with ':', so the check holds where neither has one.
void checkForm(const EntityProfile& profile) {
    // With Id "a:b" and type "c", or Id "a" and type "b:c", the joined key is the same "a:b:c",
    // though the items differ. Such a record skips both checks below.
    bool plain = true;
    qsizetype inputs = 0;
    for (const ProfileCard& card : profileCards(profile)) {
        plain = plain && !card.id.contains(QLatin1Char(':'));
        inputs += card.inputs.size();
    }
    for (const EntityContact& contact : profile.contacts) {
        for (const EntityContactNumber& number : contact.numbers) {
            plain = plain && !number.type.contains(QLatin1Char(':'));
        }
    }
    if (!plain) {
        return;
    }
    const ProfileInputTexts texts = initialTexts(profile);
    // Two inputs with the same key would share one text, leaving fewer texts than inputs.
    check(texts.size() == inputs, "one input per key");
    check(proposalIsEmpty(buildProposal(profile, texts)), "the record as read proposes no change");
}

}  // namespace

// Wraps the fuzzed record in an answer, lets the service read it, and compares the result with a
// separate walk of the same text. A single byte of input is the empty record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QString canEdit = data[0] % 2 ? QStringLiteral("1") : QStringLiteral("0");
    // Bytes that are not UTF-8 become U+FFFD here, so later comparisons use this text and not the
    // raw input.
    const QString profileText =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // The record travels escaped inside the answer; an answer cannot carry
    // every character (controls), and neither can the record then.
    const std::optional<XmlDocument> answer =
        XmlDocument::parse(QStringLiteral("<r><Error>0</Error><Name>N</Name><CanEdit>") +
                           escaped(canEdit) + QStringLiteral("</CanEdit><Profile>") +
                           escaped(profileText) + QStringLiteral("</Profile></r>"));
    if (!answer) {
        return 0;
    }
    const QString nested = EntityProfileService::field(*answer, u"Profile");
    check(nested == profileText, "the record's text arrives as sent");
    // Parsed before the service reads the record, so that the handlers below can tell whether a
    // failure was due.
    const std::optional<XmlDocument> inner = XmlDocument::parse(nested);

    EntityProfile profile;
    try {
        profile = EntityProfileService::readProfile(*answer);
    } catch (const EntityProfileFailure& failure) {
        // Empty means no characters at all: a record of blanks must not end here.
        check(nested.isEmpty() && failure.code() == QLatin1String("loadError"),
              "only an empty record fails with loadError");
        return 0;
    } catch (const FormatFailure&) {
        check(!nested.isEmpty() && !inner, "only a record that is not XML fails to read");
        return 0;
    }
    // Must stay ahead of the first use of inner, which holds no document if parsing failed.
    check(inner.has_value(), "a record that is not XML is refused");
    const XmlDocument::Node root = inner->root();
    check(profile.name == QLatin1String("N"), "the name comes from the answer");
    // A set RequestOnly counts towards editing, not against it.
    check(profile.editable ==
              (profileFlag(canEdit) && profileFlag(text(*inner, root, u"RequestOnly"))),
          "editable needs CanEdit and RequestOnly");
    check(profile.pending == profileFlag(text(*inner, root, u"Pending")), "pending as written");
    checkAddresses(*inner, profile);
    checkContacts(*inner, profile);
    checkForm(profile);
    return 0;
}
