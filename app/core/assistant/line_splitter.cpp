/*
 * Scans each chunk once for line ends and joins its first piece to the bytes that m_pending kept
 * from earlier chunks. What follows the last line end waits there for the next feed(). Once the
 * stream is over, finish() hands out that rest.
 */
#include "core/assistant/line_splitter.h"

namespace carvela {

QList<QByteArray> LineSplitter::feed(QByteArrayView chunk) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    if (m_afterCr && !chunk.isEmpty() && chunk.front() == '\n') {
        start = 1;  // the LF of a CR LF split between two chunks
    }
    if (!chunk.isEmpty()) {
        m_afterCr = false;
    }
    const qsizetype size = chunk.size();
    for (qsizetype i = start; i < size; ++i) {
        const char c = chunk[i];
        if (c != '\n' && c != '\r') {
            continue;
        }
        const QByteArrayView piece = chunk.sliced(start, i - start);
        // Checked before the append, so m_pending does not outgrow m_maxLine; a line of exactly
        // m_maxLine bytes passes.
        if (m_pending.size() + piece.size() > m_maxLine) {
            throw LineTooLong{};
        }
        if (m_pending.isEmpty()) {
            lines.append(piece.toByteArray());
        } else {
            m_pending.append(piece);
            lines.append(std::move(m_pending));
            m_pending = QByteArray();
        }
        if (c == '\r') {
            if (i + 1 < size && chunk[i + 1] == '\n') {
                ++i;
            } else if (i + 1 == size) {
                // The matching LF may open the next chunk: "a\r" gives "a" here, then "\nb" starts
                // at 1 and leaves "b" pending.
                m_afterCr = true;
            }
        }
        start = i + 1;
    }
    if (m_pending.size() + (size - start) > m_maxLine) {
        throw LineTooLong{};
    }
    m_pending.append(chunk.sliced(start));
    return lines;
}

std::optional<QByteArray> LineSplitter::finish() {
    if (m_pending.isEmpty()) {
        return std::nullopt;
    }
    QByteArray last = std::move(m_pending);
    m_pending = QByteArray();
    return last;
}

}  // namespace carvela
