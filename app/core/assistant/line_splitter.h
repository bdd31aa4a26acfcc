#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace carvela {

// Cuts a byte stream into lines that end at LF, CR LF or CR, whatever the
// chunk boundaries (a CR at the end of one chunk and the LF at the start of
// the next make one line end). Lines come out without their ending.
// A line may not grow beyond maxLine bytes: feed() and finish() throw
// LineTooLong instead, so memory stays bounded whatever the stream.
class LineSplitter {
public:
    struct LineTooLong {};

    explicit LineSplitter(qsizetype maxLine) : m_maxLine(maxLine) {}

    // The lines completed by this chunk, in order.
    QList<QByteArray> feed(QByteArrayView chunk);
    // The last line when the stream ended without a line end.
    std::optional<QByteArray> finish();

private:
    qsizetype m_maxLine;
    QByteArray m_pending;
    bool m_afterCr = false;  // the last byte seen ended a line with CR
};

}  // namespace carvela
