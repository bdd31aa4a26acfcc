// XmlDocument reads large answers in pieces: the input is placed right at the
// first piece boundary (after a comment that fills the first piece), so that
// a boundary cuts through its tokens, UTF-8 sequences and surrogate pairs.
// The text reader and the UTF-8 reader must still agree. First byte: where
// the boundary falls in the rest.
#include "fuzz_support.h"

#include <QStringDecoder>

using namespace carvela;
using namespace carvela::fuzz;

namespace {

// The size of the pieces the reader is fed (xml_document.cpp).
constexpr qsizetype kPiece = 64 * 1024;

QByteArray filler(qsizetype size) {
    return "<!--" + QByteArray(size - 7, 'x') + "-->";
}

bool pairedSurrogates(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return false;
        }
    }
    return true;
}

void agree(const std::optional<XmlDocument>& a, const std::optional<XmlDocument>& b) {
    check(a.has_value() == b.has_value(), "both readers accept alike across a piece boundary");
    check(!a || sameTree(*a, *b), "both readers give one tree across a piece boundary");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const qsizetype before = data[0] % 8;
    const QByteArray prefix = filler(kPiece - before);
    const QByteArray payload = bytes(data + 1, size - 1);

    // UTF-8: the boundary falls inside the payload's bytes.
    const QByteArray utf8 = prefix + payload;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(utf8);
    const auto fromBytes = XmlDocument::parseUtf8(utf8);
    if (decoder.hasError()) {
        check(!fromBytes, "bytes that are not UTF-8 are refused");
    } else {
        agree(XmlDocument::parse(decoded), fromBytes);
    }

    // UTF-16: the boundary falls inside the payload's code units.
    const QString wide = QString::fromLatin1(prefix) + utf16(data + 1, size - 1);
    if (pairedSurrogates(wide)) {
        agree(XmlDocument::parse(wide), XmlDocument::parseUtf8(wide.toUtf8()));
    }
    return 0;
}
