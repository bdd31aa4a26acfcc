// Reading a 20,000-row history answer, bytes to rows (decoding, strict
// parsing, the row rule), against one bare QXmlStreamReader pass over the
// same bytes. Prints the ratio (goal: at most 1.2) and the peak heap of the
// reading above the answer's bytes, counted by wrapping the C allocator
// (goal: at most 3 times the bytes).
#include "core/backoffice/http_request.h"
#include "core/backoffice/soap_client.h"
#include "core/backoffice/xml_document.h"

#include "heap_counter.h"

#include <benchmark/benchmark.h>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

using carvela::bench::heapLive;
using carvela::bench::heapPeak;
using carvela::bench::startHeapPeak;

namespace {

constexpr int kRows = 20000;
const QByteArray kContentType = "text/xml; charset=utf-8";

// A history answer as the back office writes it: one run of siblings per
// transport, indented, with some non-ASCII text and escaped characters.
QByteArray historyAnswer(int rows) {
    QByteArray out;
    out.reserve(rows * 1100);
    out +=
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n<soap:Body>\n"
        "<MobResponse xmlns=\"https://ws.carvela-freight.example/\">\n<MobResult>\n"
        "<xml>\n<Error>0</Error>\n";
    const char* cities[] = {"Porto", "A Coruña", "São João da Madeira", "Zaragoza", "Lyon"};
    const char* states[] = {"F", "C", "A", "P"};
    for (int i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(100000 + i);
        auto field = [&](const char* name, const QByteArray& value) {
            out += "    <";
            out += name;
            out += '>';
            out += value;
            out += "</";
            out += name;
            out += ">\n";
        };
        field("Agenda", n);
        field("Data", "2024-03-" + QByteArray::number(1 + i % 28).rightJustified(2, '0'));
        field("Estado", states[i % 4]);
        field("Cidade_Origem", cities[i % 5]);
        field("Cidade_Destino", cities[(i + 2) % 5]);
        field("Nome_Origem", "Armaz\xC3\xA9m Norte &amp; Filhos, Lda.");
        field("Nome_Destino", "Distribuciones Galicia S.L.");
        field("Pais_Origem", "PT");
        field("Pais_Destino", "ES");
        field("Matricula", "AB-" + QByteArray::number(i % 100).rightJustified(2, '0') + "-CD");
        field("Motorista", "Jo\xC3\xA3o Silva");
        field("Tipo_Carga", "Paletes");
        field("Peso", QByteArray::number(1000 + i % 24000) + ",50");
        field("Volume", QByteArray::number(i % 90) + ",2");
        field("Valor", QByteArray::number(250 + i % 5000) + ",0000");
        field("Referencia", "REF/" + n);
        field("Documento", "GT 2024/" + n);
        field("Observacoes", "Descarga ap\xC3\xB3s as 14h &lt;cais 3&gt;");
        field("Data_Carga", "2024-03-01T08:00:00");
        field("Data_Descarga", "2024-03-02T17:30:00");
    }
    out += "</xml>\n</MobResult>\n</MobResponse>\n</soap:Body>\n</soap:Envelope>\n";
    return out;
}

const QByteArray& answerBytes() {
    static const QByteArray bytes = historyAnswer(kRows);
    return bytes;
}

// As the history service reads it: the document goes into the row rule,
// which lets it go as the rows are made.
QList<carvela::Row> bytesToRows(const QByteArray& bytes) {
    auto document = carvela::CustomerSoap::parseAnswer(kContentType, bytes);
    return carvela::CustomerSoap::rows(*std::move(document), u"Agenda");
}

void BM_BareReader(benchmark::State& state) {
    const QByteArray& bytes = answerBytes();
    for (auto _ : state) {
        QXmlStreamReader reader(bytes);
        while (!reader.atEnd()) {
            reader.readNext();
        }
        if (reader.hasError()) {
            state.SkipWithError("the answer is not well-formed");
        }
        benchmark::DoNotOptimize(reader.lineNumber());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_BareReader)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BytesToRows(benchmark::State& state) {
    const QByteArray& bytes = answerBytes();
    for (auto _ : state) {
        const QList<carvela::Row> rows = bytesToRows(bytes);
        if (rows.size() != kRows) {
            state.SkipWithError("wrong row count");
        }
        benchmark::DoNotOptimize(rows.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_BytesToRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the console output and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            }
        }
    }
    std::map<std::string, std::pair<double, double>> times;  // real, CPU
};

long long vmHighWaterKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const QByteArray& bytes = answerBytes();

    // Peak heap of one reading, above what was live before it; and what the
    // rows alone keep once the document is gone.
    const long long before = heapLive();
    startHeapPeak();
    long long kept = 0;
    {
        const QList<carvela::Row> rows = bytesToRows(bytes);
        kept = heapLive() - before;
    }
    const long long peak = heapPeak() - before;
    const long long hwm = vmHighWaterKb();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nanswer: %d rows, %.1f MB\n", kRows, bytes.size() / 1e6);
    const double heapRatio = double(peak) / double(bytes.size());
    std::printf("peak heap of one reading: %.1f MB (%.2f x the answer bytes; goal: at most 3) %s\n",
                peak / 1e6, heapRatio, heapRatio <= 3.0 ? "met" : "NOT MET");
    std::printf("heap kept by the rows: %.1f MB\n", kept / 1e6);
    std::printf("process peak resident size before the timed runs: %.1f MB\n", hwm / 1e3);
    const auto bare = reporter.times.find("BM_BareReader/min_time:2.000");
    const auto rows = reporter.times.find("BM_BytesToRows/min_time:2.000");
    if (bare != reporter.times.end() && rows != reporter.times.end()) {
        const double ratio = rows->second.first / bare->second.first;
        std::printf(
            "bytes -> rows / bare reader pass: %.2f x real time, %.2f x CPU time "
            "(goal: at most 1.2) %s\n",
            ratio, rows->second.second / bare->second.second, ratio <= 1.2 ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return 0;
}
