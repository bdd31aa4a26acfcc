/*
 * Turns a SOAP peer's HTTP answer into one verdict. readSoapAnswer settles an early status check,
 * decodes the body in one of two ways and hands the result to soapVerdict, which tests it in a
 * fixed order: readability, fault, status, Error elements. The first test that fails decides, so
 * later ones may rely on a parsed document.
 */
#include "core/backoffice/soap_verdict.h"

#include "core/backoffice/soap_client.h"

#include <QStringDecoder>

namespace carvela {

namespace {

// Stateless makes a sequence cut off at the end an error too. The bytes are decoded as text
// becomes a QString, so hasError() must be asked after that line.
std::optional<XmlDocument> strictUtf8Document(const QByteArray& body) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return XmlDocument::parse(text);
}

SoapVerdict verdict(SoapVerdict::Kind kind, QString text = {}, Outcome outcome = Outcome::Known) {
    SoapVerdict v;
    v.kind = kind;
    v.text = std::move(text);
    v.outcome = outcome;
    return v;
}

}  // namespace

SoapVerdict readSoapAnswer(const HttpAnswer& answer, const SoapReading& how) {
    if (how.statusFirst && answer.status != 200) {
        SoapVerdict v = verdict(SoapVerdict::Kind::Status, {}, CustomerSoap::statusOutcome(answer));
        v.status = answer.status;
        return v;
    }
    return soapVerdict(answer.status,
                       how.strictUtf8 ? strictUtf8Document(answer.body)
                                      : CustomerSoap::parseAnswer(answer.contentType, answer.body),
                       how);
}

SoapVerdict soapVerdict(int status, std::optional<XmlDocument> document, const SoapReading& how) {
    using Kind = SoapVerdict::Kind;
    // A 500 with a body that is no XML ends here as Unreadable; with statusFirst the same answer
    // never gets this far and is Status.
    if (!document) {
        return verdict(Kind::Unreadable, {}, Outcome::Unknown);
    }
    QString fault;
    if (how.firstFault) {
        const auto nodes = document->elements(u"faultstring");
        fault = nodes.isEmpty() ? QString() : document->innerText(nodes.first());
    } else {
        fault = CustomerSoap::value(*document, u"faultstring");
    }
    if (!fault.isEmpty()) {
        return verdict(Kind::Fault, fault);
    }
    if (status != 200) {
        // No fault: the peer may have acted on the job all the same.
        SoapVerdict v = verdict(Kind::Status, {}, Outcome::Unknown);
        v.status = status;
        return v;
    }
    QString result;
    if (how.nestedResult) {
        result = CustomerSoap::value(*document, u"MobResult");
        // A MobResult that does not open with "<" stays plain text, and the outer answer's Error
        // elements are the ones searched.
        if (result.startsWith(QLatin1Char('<'))) {
            // The result holds an XML document as text: its errors are inside it.
            document = XmlDocument::parse(result);
            if (!document) {
                return verdict(Kind::Unreadable, {}, Outcome::Unknown);
            }
        }
    }
    bool zero = false;
    // Texts of "0", the session key and blank are passed over; the first other text refuses the
    // answer. So "0" then "E5" gives Refused with "E5", and zeroSeen stays false because that
    // verdict is built afresh.
    for (const auto node : document->elements(u"Error")) {
        const QString text = document->trimmedText(node);
        if (text == QLatin1String("0")) {
            zero = true;
        } else if (!text.isEmpty() && text != how.sessionKey) {
            return verdict(Kind::Refused, text);
        }
    }
    SoapVerdict v = verdict(Kind::Accepted);
    v.status = status;
    v.zeroSeen = zero;
    v.result = std::move(result);
    v.document = std::move(document);
    return v;
}

}  // namespace carvela
