// The answer reader: a content type line, then the body. Whatever arrives,
// reading gives a document or nothing, and the value and row rules over it
// give what their plain reference models give.
#include "core/backoffice/http_request.h"
#include "core/backoffice/soap_client.h"
#include "fuzz_support.h"

#include <QSet>

using namespace carvela;
using namespace carvela::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [contentType, body] = headerAndBody(bytes(data, size));
    const std::optional<XmlDocument> document = CustomerSoap::parseAnswer(contentType, body);

    // The fast UTF-8 way and the decoded way read one tree.
    const std::optional<QString> text = decodeBody(contentType, body);
    const std::optional<XmlDocument> decoded = text ? XmlDocument::parse(*text) : std::nullopt;
    check(document.has_value() == decoded.has_value(), "both ways accept alike");
    if (!document) {
        return 0;
    }
    check(sameTree(*document, *decoded), "both ways read one tree");

    // Every name in the answer as a value name and as a row start, and a
    // name that is not in it.
    QSet<QString> names{QStringLiteral("Missing")};
    for (XmlDocument::Node n = 0; n < document->nodeCount(); ++n) {
        if (document->isElement(n)) {
            names.insert(document->name(n));
        }
    }
    for (const QString& name : std::as_const(names)) {
        check(CustomerSoap::value(*document, name) == referenceValue(*document, name),
              "the value rule");
        const QList<Row> expected = referenceRows(*document, name);
        check(CustomerSoap::rows(*document, name) == expected, "the row rule");
        // The service's way: a document of its own, let go of as rows are made.
        check(CustomerSoap::rows(*CustomerSoap::parseAnswer(contentType, body), name) == expected,
              "the row rule over a document read once");
    }
    return 0;
}
