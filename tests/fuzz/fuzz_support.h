// Helpers shared by the fuzz targets: input slicing, a checked abort that
// names the broken property, and plain reference models of the rules.
#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/xml_document.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace carvela::fuzz {

// A broken property is a crash, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* property) {
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

inline void check(bool holds, const char* property) {
    if (!holds) {
        fail(property);
    }
}

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input as UTF-16 text, code unit by code unit, so that lone surrogates
// and every control character reach the parser too.
inline QString utf16(const uint8_t* data, size_t size) {
    return QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
}

// Splits at the first line feed: a header line and the rest.
inline std::pair<QByteArray, QByteArray> headerAndBody(const QByteArray& input) {
    const qsizetype at = input.indexOf('\n');
    if (at < 0) {
        return {QByteArray(), input};
    }
    return {input.left(at), input.mid(at + 1)};
}

// The same tree: nodes, names, namespaces, parents and texts.
inline bool sameTree(const XmlDocument& a, const XmlDocument& b) {
    if (a.nodeCount() != b.nodeCount()) {
        return false;
    }
    for (XmlDocument::Node n = 0; n < a.nodeCount(); ++n) {
        if (a.isElement(n) != b.isElement(n) || a.parent(n) != b.parent(n) ||
            a.innerText(n) != b.innerText(n)) {
            return false;
        }
        if (a.isElement(n) && (a.name(n) != b.name(n) || a.namespaceUri(n) != b.namespaceUri(n) ||
                               a.hasChildElements(n) != b.hasChildElements(n))) {
            return false;
        }
    }
    return true;
}

inline bool isInside(const XmlDocument& document, XmlDocument::Node node,
                     XmlDocument::Node ancestor) {
    for (XmlDocument::Node up = document.parent(node); up >= 0; up = document.parent(up)) {
        if (up == ancestor) {
            return true;
        }
    }
    return false;
}

// The value rule, written plainly: the first leaf element of that name,
// else the first element of that name; its inner text trimmed.
inline QString referenceValue(const XmlDocument& document, const QString& name) {
    XmlDocument::Node first = -1;
    for (XmlDocument::Node n = 0; n < document.nodeCount(); ++n) {
        if (!document.isElement(n) || document.name(n) != name) {
            continue;
        }
        if (first < 0) {
            first = n;
        }
        if (!document.hasChildElements(n)) {
            return document.innerText(n).trimmed();
        }
    }
    return first < 0 ? QString() : document.innerText(first).trimmed();
}

// The row rule, written plainly (quadratic in a row's width).
inline QList<Row> referenceRows(const XmlDocument& document, const QString& rowStart) {
    QList<Row> rows;
    for (XmlDocument::Node n = 0; n < document.nodeCount(); ++n) {
        if (!document.isElement(n) || document.name(n) != rowStart ||
            document.hasChildElements(n)) {
            continue;
        }
        Row row;
        row.set(rowStart, document.innerText(n).trimmed());
        const XmlDocument::Node parent = document.parent(n);
        for (XmlDocument::Node s = n + 1; parent >= 0 && s < document.nodeCount(); ++s) {
            // Only the element children of the same parent, in order.
            if (!isInside(document, s, parent)) {
                break;  // the parent's subtree is one range in document order
            }
            if (document.parent(s) != parent || !document.isElement(s)) {
                continue;
            }
            if (document.name(s) == rowStart) {
                break;
            }
            if (!document.hasChildElements(s)) {
                row.set(document.name(s), document.innerText(s).trimmed());
            }
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace carvela::fuzz
