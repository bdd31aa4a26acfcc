#pragma once

#include "core/backoffice/http_request.h"
#include "core/backoffice/xml_document.h"
#include "core/platform/failure.h"

#include <QString>
#include <optional>

namespace carvela {

// How a peer's answer is read: the rules every SOAP peer shares, and the
// points in which the peers differ. The default is the actions' reading.
struct SoapReading {
    // An Error text that is no error: the session key the job was sent with.
    QString sessionKey;
    // An error status decides before the body is read (the company record's
    // and the rating's peers); otherwise an unreadable body, then a fault,
    // decide first.
    bool statusFirst = false;
    // The body is UTF-8 whatever its content type says (the rating's peer).
    bool strictUtf8 = false;
    // A fault is any text in the first faultstring, untrimmed (the company
    // record's rule); otherwise the value rule's text.
    bool firstFault = false;
    // MobResult may hold, as text, the document whose Error elements count
    // (the rating's peer).
    bool nestedResult = false;
};

// What an answer says, before a peer words it as its own failure.
struct SoapVerdict {
    enum class Kind {
        Accepted,    // no Error text; document holds the answer
        Unreadable,  // not decodable, or not well-formed XML (outcome unknown)
        Status,      // an HTTP status other than 200
        Fault,       // a SOAP fault; text holds it
        Refused,     // an Error text; text holds the first
    };
    Kind kind = Kind::Accepted;
    // Unknown for an unreadable answer and for a status without a fault.
    Outcome outcome = Outcome::Known;
    int status = 0;
    QString text;
    bool zeroSeen = false;                // an Error element held "0"
    QString result;                       // nestedResult: MobResult, trimmed
    std::optional<XmlDocument> document;  // Accepted: the answer (or MobResult's document)
};

// The one fault mapper of the SOAP peers: reads a whole answer by the rules.
SoapVerdict readSoapAnswer(const HttpAnswer& answer, const SoapReading& how);
// The same for a body read already (nullopt: it could not be read).
SoapVerdict soapVerdict(int status, std::optional<XmlDocument> document, const SoapReading& how);

}  // namespace carvela
