#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

namespace carvela {

// A parsed XML answer: a read-only element tree with local names and the
// text between them. Nodes sit in one flat array in document order, so the
// descendants of an element are the nodes up to its subtree end and inner
// text is the text nodes of that range. Copies share the same tree.
class XmlDocument {
public:
    // Index of a node in document order.
    using Node = qsizetype;

    XmlDocument();

    // Strict parsing of the decoded text; nullopt when it is not a
    // well-formed document (or uses an entity nobody declared).
    static std::optional<XmlDocument> parse(const QString& text);

    // Every element node, in document order.
    qsizetype nodeCount() const;
    bool isElement(Node node) const;
    // Local name of an element (namespace prefix dropped).
    const QString& name(Node node) const;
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

    struct Data;

private:
    std::shared_ptr<const Data> m_data;
};

}  // namespace carvela
