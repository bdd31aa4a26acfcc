/*
 * Turns the back office's profile XML into address and contact values, and writes the element
 * trees that go back as a proposal. Reading looks up direct child elements by name, and a missing
 * one yields an empty text instead of an error, so a sparse record still loads. Writing builds a
 * tree of elements in memory and then appends it depth first to a single string. Nothing is kept
 * between calls apart from the constant table of failure codes.
 */
#include "core/profile/entity_profile.h"

#include "core/backoffice/soap_client.h"

#include <QSet>

namespace carvela {

QString EntityAddress::value(QStringView element) const {
    for (const auto& [name, text] : values) {
        if (name == element) {
            return text;
        }
    }
    return QString();
}

// Codes are compared as whole texts, so "2" matches while "02" or "2 " gives nullopt, which leaves
// the choice of a general failure to the caller.
std::optional<QString> profileFailureCode(const QString& backOfficeCode) {
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("2"), QString::fromLatin1(profile_code::readOnly)},
        {QStringLiteral("3"), QString::fromLatin1(profile_code::conflict)},
        {QStringLiteral("4"), QString::fromLatin1(profile_code::invalid)},
        {QStringLiteral("5"), QString::fromLatin1(profile_code::shared)},
        {QStringLiteral("7"), QString::fromLatin1(profile_code::pending)},
    };
    for (const auto& [code, failure] : table) {
        if (code == backOfficeCode) {
            return failure;
        }
    }
    return std::nullopt;
}

ProfileElement ProfileElement::parent(QString name, QList<ProfileElement> children) {
    ProfileElement element;
    element.name = std::move(name);
    element.children = std::move(children);
    return element;
}

void ProfileElement::writeTo(QString& out) const {
    // The name goes out as it stands, unlike the text, so it must already be a valid XML name.
    out += QLatin1Char('<') + name;
    // An empty text is not the same as no text. An Extension set to "" is written as
    // <Extension></Extension>, while Numbers without children becomes <Numbers/>.
    if (!text && children.isEmpty()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    if (text) {
        out += CustomerSoap::escape(*text);
    }
    for (const auto& child : children) {
        child.writeTo(out);
    }
    out += QLatin1String("</") + name + QLatin1Char('>');
}

QString ProfileElement::toXml() const {
    QString out;
    writeTo(out);
    return out;
}

// The pointer leads into this element's own list, so it holds only while the element lives and its
// children stay unchanged.
const ProfileElement* ProfileElement::child(QStringView childName) const {
    for (const auto& c : children) {
        if (c.name == childName) {
            return &c;
        }
    }
    return nullptr;
}

ProfileElement profileElement(const QString& name, const QString& text) {
    ProfileElement element;
    element.name = name;
    element.text = text;
    return element;
}

QString profileValue(const XmlDocument& document, XmlDocument::Node element, QStringView name) {
    // A negative node stands for an element that was not found, so the result of a failed lookup
    // can be passed on without a check.
    if (element < 0) {
        return QString();
    }
    for (const auto child : document.childElements(element)) {
        if (document.name(child) == name) {
            return document.innerText(child);
        }
    }
    return QString();
}

bool profileFlag(const QString& text) {
    return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
}

namespace {

// Searches as profileValue does but returns the node, so that the caller can go through its
// children; -1 means there is none.
XmlDocument::Node childNamed(const XmlDocument& document, XmlDocument::Node element,
                             QStringView name) {
    if (element < 0) {
        return -1;
    }
    for (const auto child : document.childElements(element)) {
        if (document.name(child) == name) {
            return child;
        }
    }
    return -1;
}

}  // namespace

EntityAddress readAddress(const XmlDocument& document, XmlDocument::Node address) {
    EntityAddress result;
    result.id = profileValue(document, address, u"Id");
    result.version = profileValue(document, address, u"Version");
    result.editable = profileFlag(profileValue(document, address, u"Editable"));
    // An entry is added for every field, found or not, so values has the same six names in the
    // same order for each address.
    for (const auto& field : addressFields) {
        const QString element = QString::fromUtf16(field.element);
        result.values.append({element, profileValue(document, address, element)});
    }
    return result;
}

EntityContact readContact(const XmlDocument& document, XmlDocument::Node contact) {
    EntityContact result;
    result.id = profileValue(document, contact, u"Id");
    result.version = profileValue(document, contact, u"Version");
    result.name = profileValue(document, contact, u"Name");
    result.editable = profileFlag(profileValue(document, contact, u"Editable"));
    const auto numbers = childNamed(document, contact, u"Numbers");
    if (numbers >= 0) {
        // Types already met in this contact. A number without a Type counts as type "", so the
        // first such number is kept and later ones are dropped like other repeats.
        QSet<QString> types;
        for (const auto number : document.childElements(numbers)) {
            if (document.name(number) != QLatin1String("Number")) {
                continue;
            }
            // One number per type: the page keys a number's inputs by it.
            const QString type = profileValue(document, number, u"Type");
            if (types.contains(type)) {
                continue;
            }
            types.insert(type);
            EntityContactNumber n;
            n.type = type;
            n.kind = profileValue(document, number, u"Kind");
            n.version = profileValue(document, number, u"Version");
            n.value = profileValue(document, number, u"Value");
            n.extension = profileValue(document, number, u"Extension");
            result.numbers.append(n);
        }
    }
    return result;
}

}  // namespace carvela
