#pragma once

#include "core/backoffice/soap_client.h"  // decimalReferences, the wire rule of the proposal
#include "core/backoffice/xml_document.h"
#include "core/platform/failure.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace carvela {

// One field of an address: its wire element and the most characters the form takes.
struct AddressField {
    const char16_t* element;
    int maxLength;
};

// The six address fields, in the order they are read, shown and sent.
inline constexpr std::array<AddressField, 6> addressFields{{
    {u"Morada1", 80},
    {u"Numero", 50},
    {u"Morada2", 80},
    {u"Localidade", 60},
    {u"Codigo_Postal", 10},
    {u"Descricao_Postal", 60},
}};

// Contact names, phone numbers, e-mail addresses and extensions.
inline constexpr int contactFieldMaxLength = 50;

struct EntityAddress {
    QString id;
    QString version;  // opaque; sent back unchanged with a proposal
    bool editable = false;
    // The six address fields in the order of addressFields; a missing element reads "".
    QList<QPair<QString, QString>> values;

    QString value(QStringView element) const;
};

struct EntityContactNumber {
    QString type;  // "Tel", "Movel", "E_Mail": one number per type within a contact
    QString kind;  // "phone" or "email"
    QString version;
    QString value;
    QString extension;

    bool isEmail() const { return kind == QLatin1String("email"); }
};

struct EntityContact {
    QString id;
    QString version;
    QString name;
    bool editable = false;
    QList<EntityContactNumber> numbers;
};

// The customer's company record as the back office holds it. Texts stay
// exactly as read, without trimming.
struct EntityProfile {
    QString name;
    bool editable = false;  // a proposal may be sent
    bool pending = false;   // a proposal already awaits approval
    QList<EntityAddress> addresses;
    QList<EntityContact> contacts;
};

// A refusal or failure of the record's actions. The code doubles as the key
// of the page's text for it.
class EntityProfileFailure : public Failure {
public:
    explicit EntityProfileFailure(QString code, Outcome outcome = Outcome::Known)
        : Failure(code, outcome), m_code(std::move(code)) {}
    const QString& code() const noexcept { return m_code; }

private:
    QString m_code;
};

namespace profile_code {
inline constexpr char loadError[] = "loadError";
inline constexpr char saveError[] = "saveError";
inline constexpr char readOnly[] = "readOnly";
inline constexpr char conflict[] = "conflict";
inline constexpr char invalid[] = "invalid";
inline constexpr char shared[] = "shared";
inline constexpr char pending[] = "pending";
}  // namespace profile_code

// The failure code of a back-office code ("2" readOnly, "3" conflict,
// "4" invalid, "5" shared, "7" pending); nullopt for any other code.
std::optional<QString> profileFailureCode(const QString& backOfficeCode);

// An element to be written into a request: either text (always written with
// an opening and a closing tag, escaped by the wire rule) or child elements
// (an element without any is written as an empty element).
struct ProfileElement {
    QString name;
    std::optional<QString> text;
    QList<ProfileElement> children;

    static ProfileElement parent(QString name, QList<ProfileElement> children = {});
    // The element as XML text.
    QString toXml() const;
    void writeTo(QString& out) const;
    // The first child named name, or nullptr.
    const ProfileElement* child(QStringView name) const;
};

// An element name whose only child is text.
ProfileElement profileElement(const QString& name, const QString& text);

// The inner text of the first child element of element named name, untrimmed;
// "" when there is none.
QString profileValue(const XmlDocument& document, XmlDocument::Node element, QStringView name);

// True when the text is exactly "1" or, lower-cased, "true"; no trimming.
bool profileFlag(const QString& text);

// Reads the record's parts from the profile document; a contact keeps the
// first number of each type.
EntityAddress readAddress(const XmlDocument& document, XmlDocument::Node address);
EntityContact readContact(const XmlDocument& document, XmlDocument::Node contact);

}  // namespace carvela
