// Reading an answer stream: cutting 20 MB of progress lines (the stand-in's
// flood) into lines in 64 KiB chunks, and the whole reading of one line
// (strict UTF-8, JSON, the answer's fields).

#include "core/assistant/line_splitter.h"
#include "core/assistant/tessel_answer.h"

#include <benchmark/benchmark.h>
#include <QJsonDocument>
#include <QStringDecoder>

using namespace carvela;

namespace {

QByteArray progressLines(qsizetype size) {
    QByteArray out;
    for (int n = 0; out.size() < size; ++n) {
        out += "{\"fim\":0,\"resposta\":\"A consultar o registo " + QByteArray::number(n) +
               "\xE2\x80\xA6\"}\r\n";
    }
    return out;
}

void splitLines(benchmark::State& state) {
    const QByteArray stream = progressLines(20 * 1024 * 1024);
    const qsizetype chunk = state.range(0);
    // Each pass starts with a new splitter, so nothing left from the previous pass carries over;
    // the stream is built once, outside the timing.
    for (auto _ : state) {
        LineSplitter splitter(4 * 1024 * 1024);
        qsizetype lines = 0;
        for (qsizetype at = 0; at < stream.size(); at += chunk) {
            // qMin shortens the last chunk, since sliced() must not reach past the end.
            lines +=
                splitter.feed(QByteArrayView(stream).sliced(at, qMin(chunk, stream.size() - at)))
                    .size();
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
// Chunks of 64 KiB take about 320 feeds per pass, chunks of 3 bytes about seven million, which cut
// lines, line ends and the three-byte ellipsis at shifting places.
BENCHMARK(splitLines)->Arg(64 * 1024)->Arg(3)->Unit(benchmark::kMillisecond);

void readOneLine(benchmark::State& state) {
    const QByteArray line =
        "{\"fim\":1,\"resposta\":\"Estes s\xC3\xA3o os seus pr\xC3\xB3ximos transportes\","
        "\"request_id\":\"3f2c8a10\",\"tipo\":\"resposta\",\"attachments\":[{\"url\":"
        "\"https://files.example/1.pdf\",\"label\":\"CMR\"},{\"url\":\" "
        "https://files.example/1.pdf "
        "\"}],\"document_url\":\"https://files.example/2.pdf\"}";
    for (auto _ : state) {
        QStringDecoder decoder(QStringConverter::Utf8);
        // Assigning to a QString forces the conversion, which decode() otherwise leaves pending.
        const QString text = decoder.decode(line);
        benchmark::DoNotOptimize(text);
        // JSON is parsed from the raw bytes, not from `text`; an unparsable line would silently
        // time an empty object.
        const TesselAnswer answer = TesselAnswer::fromJson(QJsonDocument::fromJson(line).object());
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK(readOneLine);

}  // namespace

BENCHMARK_MAIN();
