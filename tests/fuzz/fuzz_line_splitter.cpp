// LineSplitter, as the assistant's answer stream feeds it: the stream arrives
// in chunks of the fuzzer's choosing, empty ones included. Each chunk yields
// exactly the lines whose ending starts in it, as a plain reading of the
// whole stream gives them; a line longer than the cap makes the chunk that
// brings its first byte too many throw, so no more than the cap is ever held.
// Input: the cap, the number of chunk sizes that follow (low four bits),
// those sizes (taken in turn), then the stream.
#include "core/assistant/line_splitter.h"
#include "fuzz_support.h"

using namespace carvela;
using namespace carvela::fuzz;

namespace {

struct Line {
    QByteArray text;
    qsizetype start;  // offset of its first byte in the stream
    qsizetype end;    // offset of its ending's first byte; the stream's size for the last
};

// Lines end at LF, CR LF or CR; the bytes after the last ending, if any, are
// the last line (without an ending).
QList<Line> referenceLines(const QByteArray& stream) {
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < stream.size(); ++i) {
        const char c = stream[i];
        if (c != '\n' && c != '\r') {
            continue;
        }
        lines.append({stream.sliced(start, i - start), start, i});
        if (c == '\r' && i + 1 < stream.size() && stream[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < stream.size()) {
        lines.append({stream.sliced(start), start, stream.size()});
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const qsizetype cap = data[0];
    const size_t sizeCount = data[1] % 16;
    if (size < 2 + sizeCount) {
        return 0;
    }
    const uint8_t* sizes = data + 2;
    const QByteArray stream = bytes(data + 2 + sizeCount, size - 2 - sizeCount);

    const QList<Line> expected = referenceLines(stream);
    const bool endsOpen = !expected.isEmpty() && expected.last().end == stream.size();
    // Where the first line over the cap gets its first byte too many.
    qsizetype overflowAt = -1;
    for (const Line& line : expected) {
        if (line.text.size() > cap) {
            overflowAt = line.start + cap;
            break;
        }
    }

    LineSplitter splitter(cap);
    qsizetype next = 0;  // the next expected complete line
    qsizetype offset = 0;
    size_t emptyTurns = 0;
    for (size_t turn = 0; offset < stream.size() || turn == 0; ++turn) {
        qsizetype length =
            sizeCount == 0 ? stream.size()
                           : std::min<qsizetype>(sizes[turn % sizeCount], stream.size() - offset);
        // Sizes that are all zero would never end: the rest comes in one.
        emptyTurns = length == 0 ? emptyTurns + 1 : 0;
        if (emptyTurns > sizeCount) {
            length = stream.size() - offset;
        }
        const QByteArrayView chunk(stream.constData() + offset, length);
        const bool overflowHere =
            overflowAt >= 0 && overflowAt >= offset && overflowAt < offset + length;
        QList<QByteArray> lines;
        try {
            lines = splitter.feed(chunk);
        } catch (const LineSplitter::LineTooLong&) {
            check(overflowHere, "a chunk throws only when it brings a line over the cap");
            return 0;
        }
        check(!overflowHere, "the chunk that brings a line over the cap throws");
        for (const QByteArray& line : std::as_const(lines)) {
            check(next < expected.size() && (next < expected.size() - 1 || !endsOpen),
                  "no more lines than the stream has complete");
            check(line == expected[next].text, "lines come out in order, without their ending");
            check(expected[next].end >= offset && expected[next].end < offset + length,
                  "a line comes with the chunk where its ending starts");
            check(line.size() <= cap, "no line over the cap");
            ++next;
        }
        check(next == expected.size() - (endsOpen ? 1 : 0) || expected[next].end >= offset + length,
              "every line whose ending has arrived has come out");
        offset += length;
        if (sizeCount == 0 || emptyTurns > sizeCount) {
            break;
        }
    }
    check(overflowAt < 0, "a line over the cap never passes");
    const std::optional<QByteArray> last = splitter.finish();
    check(last.has_value() == endsOpen, "the stream's open end is its last line");
    check(!last || *last == expected.last().text, "the last line is the bytes after the last end");
    return 0;
}
