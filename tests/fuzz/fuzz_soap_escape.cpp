// The envelope's text escaping: any value, sent inside an envelope, reads
// back as the same text and never changes the envelope's elements.
#include "core/backoffice/soap_client.h"
#include "fuzz_support.h"

using namespace carvela;
using namespace carvela::fuzz;

namespace {

// Characters an XML 1.0 document can carry at all, as text or as a reference.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool onlyXmlChars(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (!isXmlChar(c)) {
            return false;
        }
    }
    // toUcs4 turns a lone surrogate into U+FFFD: look for those separately.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && !(i + 1 < text.size() && text.at(i + 1).isLowSurrogate())) {
            return false;
        }
        if (c.isLowSurrogate() && !(i > 0 && text.at(i - 1).isHighSurrogate())) {
            return false;
        }
    }
    return true;
}

// What any XML reader hands on for a carriage return sent as it is.
QString withLineFeeds(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = utf16(data, size);
    const QString escaped = CustomerSoap::escape(text);
    check(!escaped.contains(QLatin1String("]]>")), "no CDATA end survives escaping");
    check(!escaped.contains(QLatin1Char('<')), "no markup survives escaping");

    const SoapParameters parameters{{QStringLiteral("Value"), text},
                                    {QStringLiteral("After"), QStringLiteral("x")}};
    const QByteArray envelope =
        CustomerSoap::envelope(QStringLiteral("Test.Action"), parameters, text, 1700000000000000);
    const auto document =
        CustomerSoap::parseAnswer(QByteArrayLiteral("text/xml; charset=utf-8"), envelope);
    if (!onlyXmlChars(text)) {
        // Such a value cannot be sent intact; it must still not add elements.
        check(!document || document->elements(u"After").size() == 1, "no element injected");
        return 0;
    }
    check(document.has_value(), "an envelope with any XML text is well-formed");
    const QStringList expected{"Envelope", "Body",   "Mob",   "Session", "job",
                               "xml",      "Action", "Value", "After"};
    QStringList names;
    for (XmlDocument::Node n = 0; n < document->nodeCount(); ++n) {
        if (document->isElement(n)) {
            names << document->name(n);
        }
    }
    check(names == expected, "the envelope keeps its elements");
    const QString sent = withLineFeeds(text);
    check(document->innerText(document->elements(u"Value").first()) == sent,
          "a value reads back as sent");
    check(document->innerText(document->elements(u"Session").first()) == sent,
          "a session key reads back as sent");
    return 0;
}
