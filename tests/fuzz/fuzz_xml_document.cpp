// XmlDocument: the UTF-8 reader and the text reader agree on every input
// that both may take, and every tree they give is consistent.
#include "fuzz_support.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

using namespace carvela;
using namespace carvela::fuzz;

namespace {

void checkTree(const XmlDocument& document) {
    const qsizetype count = document.nodeCount();
    check(count > 0 && document.root() == 0 && document.isElement(0) && document.parent(0) == -1,
          "the first node is the root element");
    QHash<QString, qint32> ids;
    for (XmlDocument::Node n = 0; n < count; ++n) {
        const XmlDocument::Node parent = document.parent(n);
        check(n == 0 || (parent >= 0 && parent < n && document.isElement(parent)),
              "a parent is an earlier element");
        if (!document.isElement(n)) {
            continue;
        }
        check(!document.name(n).isEmpty(), "elements have names");
        check(document.nameId(n) >= 0 && document.nameId(n) < document.nameCount(),
              "name numbers are in range");
        const qint32 id = ids.value(document.name(n), -1);
        check(id < 0 || id == document.nameId(n), "equal names, equal numbers");
        ids.insert(document.name(n), document.nameId(n));
        check(document.trimmedText(n) == document.innerText(n).trimmed(),
              "trimmed text is the inner text trimmed");
        const QList<XmlDocument::Node> children = document.childElements(n);
        check(document.hasChildElements(n) == !children.isEmpty(), "child elements agree");
        for (qsizetype i = 0; i < children.size(); ++i) {
            check(document.parent(children[i]) == n, "a child's parent is the node");
            const XmlDocument::Node next = i + 1 < children.size() ? children[i + 1] : -1;
            check(document.nextSiblingElement(children[i]) == next, "siblings follow in order");
        }
        check(document.elements(document.name(n)).contains(n), "elements() finds every element");
    }
    QSet<qint32> distinct;
    for (const qint32 id : std::as_const(ids)) {
        distinct.insert(id);
    }
    check(distinct.size() == ids.size(), "different names, different numbers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = bytes(data, size);

    // The bytes as UTF-8 text through the text reader.
    // Stateless: bytes cut off at the end are an error, not dropped.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(input);
    const bool validUtf8 = !decoder.hasError();
    const std::optional<XmlDocument> fromText = XmlDocument::parse(text);
    if (fromText) {
        checkTree(*fromText);
    }
    check(!fromText || !text.contains(QChar(u'\0')), "XML has no NUL");

    // The same bytes through the UTF-8 reader, where it may be used.
    if (XmlDocument::readsAsUtf8(input)) {
        const std::optional<XmlDocument> fromBytes = XmlDocument::parseUtf8(input);
        if (fromBytes) {
            checkTree(*fromBytes);
        }
        if (validUtf8) {
            check(fromText.has_value() == fromBytes.has_value(), "both readers accept alike");
            check(!fromText || sameTree(*fromText, *fromBytes), "both readers give one tree");
        } else {
            check(!fromBytes, "bytes that are not UTF-8 are refused");
        }
    }

    // Any text as UTF-16, lone surrogates included.
    if (const auto wide = XmlDocument::parse(utf16(data, size))) {
        checkTree(*wide);
    }
    return 0;
}
