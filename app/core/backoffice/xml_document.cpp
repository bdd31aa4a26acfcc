#include "core/backoffice/xml_document.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace carvela {

// Elements and text runs in document order. An element's subtree is the
// range [node + 1, end); a text run points into one of the text blocks, so
// reading a document allocates per distinct name and per block, not per
// node. Nodes and text both sit in blocks rather than in one array each:
// past the first block, which grows like any array so that a small answer
// stays small, growing never copies what was read, never holds an old and a
// new array at once, and needs no guess of the final size.
struct XmlDocument::Data {
    struct Item {
        qint32 name = -1;    // index into names; below zero a text run in text block ~name
        qint32 parent = -1;  // -1 for the root
        qint32 end = 0;      // elements: subtree end; text: start in its block
        quint32 extra = 0;   // elements: namespace (index into names) | kHasChildren; text: length
    };
    static constexpr quint32 kHasChildren = 0x80000000u;
    static constexpr int kItemShift = 15;  // 32768 nodes (512 KiB) to a block
    static constexpr qsizetype kItemBlock = qsizetype(1) << kItemShift;
    static constexpr qsizetype kTextBlock = 128 * 1024;  // characters (256 KiB)

    std::vector<std::vector<Item>> items;  // every block but the last full
    qsizetype itemCount = 0;
    std::vector<QString> text;
    qsizetype textSize = 0;  // characters in all blocks
    QList<QString> names;
    // What releaseBefore() let go of: whole node and text blocks from the
    // start, and how far it looked for the next text run.
    size_t releasedItems = 0;
    size_t releasedText = 0;
    Node textScan = 0;

    const Item& at(Node node) const {
        return items[size_t(node >> kItemShift)][size_t(node & (kItemBlock - 1))];
    }
    Item& at(Node node) {
        return items[size_t(node >> kItemShift)][size_t(node & (kItemBlock - 1))];
    }
    bool isText(Node node) const { return at(node).name < 0; }
    QStringView run(Node node) const {
        const Item& item = at(node);
        return QStringView(text[size_t(~item.name)]).mid(item.end, qsizetype(item.extra));
    }
    qsizetype nameIndex(QStringView name) const {
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                return i;
            }
        }
        return -1;
    }

    Item& append() {
        if ((itemCount & (kItemBlock - 1)) == 0) {
            items.emplace_back();
            if (itemCount > 0) {
                items.back().reserve(size_t(kItemBlock));
            }
        }
        ++itemCount;
        return items.back().emplace_back();
    }
    // Text for the run that ends the last block (extend) or for a new run,
    // which starts a block of its own when the last one is full. Returns the
    // run's block and start.
    std::pair<qint32, qint32> appendText(QStringView chunk, bool extend) {
        if (text.empty()) {
            text.emplace_back();
        } else if (!extend && text.back().size() + chunk.size() >
                                  std::max(text.back().capacity(), kTextBlock)) {
            text.emplace_back();
            text.back().reserve(std::max(kTextBlock, chunk.size()));
        }
        QString& block = text.back();
        const auto start = qint32(block.size());
        block.append(chunk);
        textSize += chunk.size();
        return {qint32(text.size() - 1), start};
    }
};

namespace {

struct ViewHash {
    using is_transparent = void;
    size_t operator()(QStringView v) const noexcept { return qHash(v); }
    size_t operator()(const QString& s) const noexcept { return qHash(QStringView(s)); }
};
struct ViewEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

// Hands out one shared QString per distinct name. Answers repeat a few
// dozen names hundreds of thousands of times: a small direct-mapped cache
// in front of the hash answers nearly every lookup with one comparison.
class NameTable {
public:
    explicit NameTable(QList<QString>& names) : m_names(names) {
        m_cache.fill(-1);
        intern(QStringView());
    }
    qint32 intern(QStringView name) {
        const size_t slot = slotOf(name);
        const qint32 cached = m_cache[slot];
        if (cached >= 0 && m_names[cached] == name) {
            return cached;
        }
        qint32 index;
        if (auto it = m_index.find(name); it != m_index.end()) {
            index = it->second;
        } else {
            index = qint32(m_names.size());
            m_names.append(name.toString());
            m_index.emplace(m_names.back(), index);
        }
        m_cache[slot] = index;
        return index;
    }

private:
    static size_t slotOf(QStringView name) {
        if (name.isEmpty()) {
            return 0;
        }
        const size_t mix = size_t(name.size()) * 131 + name.front().unicode() * 31 +
                           name.back().unicode() + name[name.size() / 2].unicode() * 7;
        return mix % kSlots;
    }

    static constexpr size_t kSlots = 251;
    QList<QString>& m_names;
    std::unordered_map<QString, qint32, ViewHash, ViewEqual> m_index;
    std::array<qint32, kSlots> m_cache;
};

}  // namespace

XmlDocument::XmlDocument() : m_data(std::make_shared<Data>()) {}

namespace {

// Offsets are 32-bit to keep the tree small: answers are capped far below
// 2^31 characters and nodes, and anything that would pass it is refused.
bool fitsOffsets(const XmlDocument::Data& data, qsizetype more = 1) {
    constexpr qsizetype limit = std::numeric_limits<qint32>::max() - 1;
    return data.itemCount < limit && data.textSize <= limit - more;
}

}  // namespace

namespace {

// Feeding the reader in pieces keeps it from decoding a whole large answer
// into one buffer of its own at once.
constexpr qsizetype kChunk = 64 * 1024;

// The reader ends the document wherever its data runs out after the root
// element, although pieces may remain: those may hold only what can follow a
// root element (white space, comments, processing instructions). Each goes
// to a reader that has seen a root element already.
bool onlyMiscRemains(const std::function<bool(QXmlStreamReader&)>& feed) {
    for (;;) {
        QXmlStreamReader tail;
        tail.addData(QByteArrayLiteral("<r/>"));
        if (!feed(tail)) {
            return true;
        }
        while (tail.readNext() != QXmlStreamReader::EndDocument) {
            if (tail.hasError()) {
                if (tail.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed(tail)) {
                    continue;
                }
                return false;
            }
        }
    }
}

}  // namespace

// Reads the token stream into the flat tree.
std::optional<XmlDocument> XmlDocument::read(QXmlStreamReader& reader, const Feed& feed) {
    auto data = std::make_shared<Data>();
    NameTable names(data->names);
    std::vector<qint32> open;
    bool rootSeen = false;

    feed(reader);
    for (;;) {
        const auto token = reader.readNext();
        if (reader.hasError()) {
            if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed(reader)) {
                continue;
            }
            return std::nullopt;
        }
        switch (token) {
            case QXmlStreamReader::StartElement: {
                rootSeen = true;
                if (qsizetype(open.size()) >= kMaxDepth || !fitsOffsets(*data)) {
                    return std::nullopt;
                }
                const qint32 name = names.intern(reader.name());
                const qint32 uri = names.intern(reader.namespaceUri());
                if (!open.empty()) {
                    data->at(open.back()).extra |= Data::kHasChildren;
                }
                const auto node = qint32(data->itemCount);
                Data::Item& item = data->append();
                item.name = name;
                item.extra = quint32(uri);
                item.parent = open.empty() ? -1 : open.back();
                open.push_back(node);
                break;
            }
            case QXmlStreamReader::EndElement:
                data->at(open.back()).end = qint32(data->itemCount);
                open.pop_back();
                break;
            case QXmlStreamReader::Characters: {
                if (open.empty()) {
                    break;  // white space around the root element
                }
                const QStringView chunk = reader.text();
                if (chunk.isEmpty()) {
                    break;
                }
                if (!fitsOffsets(*data, chunk.size())) {
                    return std::nullopt;
                }
                // Text split by the reader (entities, CDATA, pieces) stays one run.
                Data::Item* last = data->itemCount > 0 ? &data->at(data->itemCount - 1) : nullptr;
                if (last && last->name < 0 && last->parent == open.back()) {
                    data->appendText(chunk, true);
                    last->extra += quint32(chunk.size());
                } else {
                    const auto [block, start] = data->appendText(chunk, false);
                    Data::Item& item = data->append();
                    item.name = ~block;
                    item.parent = open.back();
                    item.end = start;
                    item.extra = quint32(chunk.size());
                }
                break;
            }
            case QXmlStreamReader::EntityReference:
                return std::nullopt;  // an entity nobody could resolve
            case QXmlStreamReader::DTD:
                // SOAP forbids a document type declaration; the reader would
                // expand the entities it declares.
                return std::nullopt;
            default:
                break;  // declaration, comments, processing instructions
        }
        if (token == QXmlStreamReader::EndDocument) {
            if (!onlyMiscRemains(feed)) {
                return std::nullopt;
            }
            break;
        }
    }
    if (!rootSeen || !open.empty()) {
        return std::nullopt;
    }
    if (!data->text.empty() && data->text.back().size() < data->text.back().capacity() / 2) {
        data->text.back().squeeze();
    }
    XmlDocument document;
    document.m_data = std::move(data);
    return document;
}

std::optional<XmlDocument> XmlDocument::parse(const QString& text) {
    // XML allows no NUL anywhere; the reader lets one after a "]" in text
    // through, dropped without a word.
    if (text.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    QXmlStreamReader reader;
    qsizetype at = 0;
    const auto feed = [&](QXmlStreamReader& to) {
        if (at >= text.size()) {
            return false;
        }
        qsizetype size = std::min(kChunk, text.size() - at);
        if (at + size < text.size() && text.at(at + size - 1).isHighSurrogate()) {
            ++size;  // never split a surrogate pair
        }
        to.addData(text.mid(at, size));  // text: the declared encoding is ignored
        at += size;
        return true;
    };
    return read(reader, feed);
}

namespace {

// The reader keeps a UTF-8 sequence cut off at the very end for data that
// never comes, and so would accept it although it is not UTF-8.
bool endsInsideSequence(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, size); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: its lead is further back
        }
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back;
    }
    return false;  // three continuation bytes end a sequence or are refused by the reader
}

}  // namespace

std::optional<XmlDocument> XmlDocument::parseUtf8(const QByteArray& bytes) {
    bool given = false;
    return parseUtf8([&]() -> std::optional<QByteArray> {
        if (given) {
            return std::nullopt;
        }
        given = true;
        return bytes;
    });
}

std::optional<XmlDocument> XmlDocument::parseUtf8(const Pieces& next) {
    QXmlStreamReader reader;
    bool refused = false;  // a NUL: see parse()
    QByteArray piece;      // what the reader has not been given of the last piece
    qsizetype pieceAt = 0;
    QByteArray last;  // the last three bytes, for a sequence cut off at the end
    // From the piece the root element's reader got last, to the end.
    QByteArray tail;
    // The reader is given at most kChunk at a time, however large the pieces.
    const auto feed = [&](QXmlStreamReader& to) {
        while (pieceAt >= piece.size()) {
            std::optional<QByteArray> more = refused ? std::nullopt : next();
            if (!more) {
                return false;
            }
            if (more->contains('\0')) {
                refused = true;
                return false;
            }
            piece = std::move(*more);
            pieceAt = 0;
        }
        const qsizetype size = std::min(kChunk, piece.size() - pieceAt);
        const QByteArray chunk =
            pieceAt == 0 && size == piece.size() ? piece : piece.mid(pieceAt, size);
        pieceAt += size;
        last = (last + chunk.right(3)).right(3);
        if (&to == &reader) {
            tail = chunk;
        } else {
            tail += chunk;
        }
        to.addData(chunk);
        return true;
    };
    auto document = read(reader, feed);
    if (refused || endsInsideSequence(last)) {
        return std::nullopt;
    }
    // The reader stops at the root element's end, and what it has not decoded
    // of its last piece, or a sequence that piece leaves open, is never
    // checked: the bytes from that piece on must be UTF-8 too. Leading
    // continuation bytes end a sequence the reader has already taken.
    if (document) {
        QByteArrayView rest(tail);
        for (int i = 0; i < 3 && !rest.isEmpty() && (quint8(rest.front()) & 0xC0) == 0x80; ++i) {
            rest = rest.sliced(1);
        }
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        [[maybe_unused]] const QString text = decoder.decode(rest);
        if (decoder.hasError()) {
            return std::nullopt;
        }
    }
    return document;
}

bool XmlDocument::readsAsUtf8(const QByteArray& bytes) {
    QByteArrayView head(bytes);
    if (head.startsWith("\xEF\xBB\xBF")) {
        head = head.sliced(3);
    }
    // A body that does not open with "<" in one byte may be read as UTF-16
    // by the reader's own detection: leave it to the exact way.
    if (head.size() < 2 || head[0] != '<' || head[1] == '\0') {
        return false;
    }
    if (!head.startsWith("<?xml")) {
        return true;  // no declaration: UTF-8 by the rules of XML
    }
    const qsizetype close = head.indexOf("?>");
    if (close < 0) {
        return false;
    }
    const QByteArray declaration = head.first(close).toByteArray();
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0) {
        return true;
    }
    const QByteArray rest = declaration.mid(at + 8).trimmed();
    if (!rest.startsWith('=')) {
        return false;
    }
    QByteArray value = rest.mid(1).trimmed();
    if (value.isEmpty() || (value[0] != '"' && value[0] != '\'')) {
        return false;
    }
    const char quote = value[0];
    value = value.mid(1, value.indexOf(quote, 1) - 1);
    return value.compare("utf-8", Qt::CaseInsensitive) == 0;
}

qsizetype XmlDocument::nodeCount() const {
    return m_data->itemCount;
}

bool XmlDocument::isElement(Node node) const {
    return !m_data->isText(node);
}

const QString& XmlDocument::name(Node node) const {
    const auto& item = m_data->at(node);
    return m_data->names[item.name < 0 ? 0 : item.name];
}

qsizetype XmlDocument::nameCount() const {
    return m_data->names.size();
}

qint32 XmlDocument::nameId(Node node) const {
    return std::max(m_data->at(node).name, 0);
}

const QString& XmlDocument::namespaceUri(Node node) const {
    const auto& item = m_data->at(node);
    return m_data->names[item.name < 0 ? 0 : qsizetype(item.extra & ~Data::kHasChildren)];
}

XmlDocument::Node XmlDocument::parent(Node node) const {
    return m_data->at(node).parent;
}

bool XmlDocument::hasChildElements(Node node) const {
    const auto& item = m_data->at(node);
    return item.name >= 0 && (item.extra & Data::kHasChildren) != 0;
}

QString XmlDocument::innerText(Node node) const {
    if (m_data->isText(node)) {
        return m_data->run(node).toString();
    }
    QString result;
    const Node end = m_data->at(node).end;
    for (Node i = node + 1; i < end; ++i) {
        if (m_data->isText(i)) {
            result.append(m_data->run(i));
        }
    }
    return result;
}

QString XmlDocument::trimmedText(Node node) const {
    if (m_data->isText(node)) {
        return m_data->run(node).trimmed().toString();
    }
    const Node end = m_data->at(node).end;
    if (end == node + 1) {
        return QString();
    }
    // The usual leaf: one run, trimmed in place.
    if (end == node + 2 && m_data->isText(node + 1)) {
        return m_data->run(node + 1).trimmed().toString();
    }
    return innerText(node).trimmed();
}

QList<XmlDocument::Node> XmlDocument::elements(QStringView name) const {
    QList<Node> result;
    const qsizetype index = m_data->nameIndex(name);
    if (index < 0) {
        return result;
    }
    const Data& data = *m_data;
    for (qsizetype first = 0; first < data.itemCount; first += Data::kItemBlock) {
        const Data::Item* block = data.items[size_t(first >> Data::kItemShift)].data();
        const qsizetype count = std::min(Data::kItemBlock, data.itemCount - first);
        for (qsizetype i = 0; i < count; ++i) {
            if (block[i].name == index) {
                result.append(first + i);
            }
        }
    }
    return result;
}

QList<XmlDocument::Node> XmlDocument::childElements(Node node) const {
    QList<Node> result;
    const Node end = m_data->at(node).end;
    for (Node i = node + 1; i < end;) {
        if (m_data->isText(i)) {
            ++i;
        } else {
            result.append(i);
            i = m_data->at(i).end;
        }
    }
    return result;
}

XmlDocument::Node XmlDocument::nextSiblingElement(Node node) const {
    const auto& item = m_data->at(node);
    if (item.parent < 0) {
        return -1;
    }
    const Node parentEnd = m_data->at(item.parent).end;
    Node i = m_data->isText(node) ? node + 1 : item.end;
    while (i < parentEnd && m_data->isText(i)) {
        ++i;
    }
    return i < parentEnd ? i : -1;
}

XmlDocument::Node XmlDocument::subtreeEnd(Node node) const {
    const auto& item = m_data->at(node);
    return item.name < 0 ? node + 1 : item.end;
}

void XmlDocument::releaseBefore(Node node) {
    if (m_data.use_count() != 1) {
        return;
    }
    Data& data = *m_data;
    node = std::min(node, data.itemCount);
    const auto itemBlocks = size_t(node >> Data::kItemShift);
    for (; data.releasedItems < itemBlocks; ++data.releasedItems) {
        std::vector<Data::Item>().swap(data.items[data.releasedItems]);
    }
    // Text blocks follow document order: every block before the one of the
    // first run at or after node is held by released nodes only. The search
    // only moves forward, so a document without text costs one pass.
    data.textScan = std::max(data.textScan, node);
    while (data.textScan < data.itemCount && !data.isText(data.textScan)) {
        ++data.textScan;
    }
    const size_t textBlocks =
        data.textScan < data.itemCount ? size_t(~data.at(data.textScan).name) : data.text.size();
    for (; data.releasedText < textBlocks; ++data.releasedText) {
        data.text[data.releasedText] = QString();
    }
}

XmlDocument::Node XmlDocument::root() const {
    return m_data->itemCount == 0 ? -1 : 0;
}

}  // namespace carvela
