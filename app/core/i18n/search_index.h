#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringView>

namespace carvela {

// The search text of a whole list, folded once per load (foldForSearch) and
// kept as one block of UTF-8, so that a keystroke scans the list at the
// speed of memory instead of visiting each row's text apart. A UTF-8 needle
// is found in the block exactly where its text would be found in the text,
// and never across two rows.
class SearchIndex {
public:
    SearchIndex() = default;

    // The text of the next row; rows are numbered in the order they come.
    void append(QStringView text);
    // Gives back what growing left unused, once every row is in.
    void squeeze();
    qsizetype size() const { return m_ends.size(); }

    // A search text as the rows are compared with it: folded, UTF-8.
    static QByteArray needle(QStringView search);

    bool contains(qsizetype row, QByteArrayView needle) const;
    // The rows, ascending, whose text contains needle (every row for an
    // empty one). within, when given, holds the only rows to look at,
    // ascending: the result of a search this one narrows.
    QList<int> matching(QByteArrayView needle, const QList<int>* within = nullptr) const;

    qsizetype memoryUsage() const;

private:
    qsizetype begin(qsizetype row) const { return row == 0 ? 0 : m_ends.at(row - 1); }

    QByteArray m_text;        // the rows' folded texts, one after the other
    QList<qsizetype> m_ends;  // where each row's text ends in m_text
};

}  // namespace carvela
