#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>

class QXmlStreamReader;

namespace carvela {

// A parsed XML answer: a read-only element tree with local names and the
// text between them. Nodes are numbered in document order, so the
// descendants of an element are the nodes up to its subtree end and inner
// text is the text nodes of that range. Copies share the same tree; a reader
// that holds the only copy may let go of it as it goes (releaseBefore).
class XmlDocument {
public:
    // Index of a node in document order.
    using Node = qsizetype;

    // Deeper nesting than any answer has: refused, so that a hostile answer
    // cannot make the open-element stack grow without bound.
    static constexpr qsizetype kMaxDepth = 256;

    XmlDocument();

    // Strict parsing of the decoded text; nullopt when it is not a
    // well-formed document, uses an entity nobody declared, holds a document
    // type declaration (answers never do; its entities would expand), or
    // nests elements deeper than kMaxDepth. The text's own encoding
    // declaration is ignored: it is text already.
    static std::optional<XmlDocument> parse(const QString& text);
    // The same from UTF-8 bytes without making a text of them first; bytes
    // that are not valid UTF-8 make it fail too. Only for bytes that the
    // reader would itself take as UTF-8 (readsAsUtf8): their declaration
    // names UTF-8 or no encoding at all.
    static std::optional<XmlDocument> parseUtf8(const QByteArray& bytes);
    // The same from bytes that come in pieces: next() gives the next piece,
    // or nullopt when none is left. It may wait for a piece still on its
    // way, so a worker can read an answer while the rest of it downloads;
    // the pieces joined must read as UTF-8 (readsAsUtf8).
    using Pieces = std::function<std::optional<QByteArray>()>;
    static std::optional<XmlDocument> parseUtf8(const Pieces& next);
    static bool readsAsUtf8(const QByteArray& bytes);

    // Every element node, in document order.
    qsizetype nodeCount() const;
    bool isElement(Node node) const;
    // Local name of an element (namespace prefix dropped).
    const QString& name(Node node) const;
    // A number per distinct local name: equal names, equal numbers, each
    // below nameCount().
    qint32 nameId(Node node) const;
    qsizetype nameCount() const;
    // The namespace URI of an element ("" when none).
    const QString& namespaceUri(Node node) const;
    Node parent(Node node) const;  // -1 for the root element
    bool hasChildElements(Node node) const;
    // All text inside the node, nested elements included, in order, untrimmed.
    QString innerText(Node node) const;
    // The same, trimmed, without building the untrimmed text first.
    QString trimmedText(Node node) const;

    // The elements whose local name is name, in document order.
    QList<Node> elements(QStringView name) const;
    // The element children of node, in order.
    QList<Node> childElements(Node node) const;
    // The first element sibling after node under the same parent, or -1.
    Node nextSiblingElement(Node node) const;
    // The root element, or -1 for an empty document.
    Node root() const;
    // The first node after node's subtree (node + 1 for a text node).
    Node subtreeEnd(Node node) const;

    // For a reader that goes through the document once, forward: lets go of
    // the nodes before node and of the text that only they hold. Nothing
    // happens while another copy shares the tree. The nodes let go of may
    // not be read again, nor may the parents of later nodes be asked for.
    void releaseBefore(Node node);

    struct Data;

private:
    // feed(reader) hands a reader the next piece of the input; false when
    // none is left.
    using Feed = std::function<bool(QXmlStreamReader&)>;
    static std::optional<XmlDocument> read(QXmlStreamReader& reader, const Feed& feed);

    std::shared_ptr<Data> m_data;
};

}  // namespace carvela
