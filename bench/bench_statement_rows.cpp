// Reading a 20,000-row current-account statement, bytes to rows with the
// running balance (decoding, strict parsing, the row rule, exact money), against
// one bare QXmlStreamReader pass over the same bytes. Prints the ratio (goal:
// at most 1.2).
#include "core/backoffice/soap_client.h"
#include "core/backoffice/xml_document.h"
#include "core/finance/current_account_rows.h"

#include <benchmark/benchmark.h>
#include <QXmlStreamReader>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

// The reading benchmarks compare the number of rows they get back with this figure, and main
// prints it.
constexpr int kRows = 20000;
const QByteArray kContentType = "text/xml; charset=utf-8";

// A statement as the back office writes it: balance lines at both ends and
// movements in between, amounts with four decimals, some blank or in the
// comma form, a time part on the dates and non-ASCII descriptions.
QByteArray statementAnswer(int rows) {
    QByteArray out;
    // 520 bytes a row comes to 10.4 million for 20,000 rows, reserved at once to cut down on
    // reallocations while appending.
    out.reserve(rows * 520);
    out +=
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
        "<soap:Body>\n<MobResponse xmlns=\"https://ws.carvela-freight.example/\">\n"
        "<MobResult>\n<xml>\n<Error>0</Error>\n";
    for (int i = 0; i < rows; ++i) {
        // Values go in as they are, without escaping, so a caller must pass text that is already
        // valid XML, as the &amp; in the description below.
        auto field = [&](const char* name, const QByteArray& value) {
            out += "    <";
            out += name;
            out += '>';
            out += value;
            out += "</";
            out += name;
            out += ">\n";
        };
        const bool first = i == 0;
        const bool last = i == rows - 1;
        // With i = 5 the document is 20240005. The opening line takes -1 and the closing one 0; if
        // rows were 1, the single line would count as the opening one.
        const QByteArray document = first ? "-1" : last ? "0" : QByteArray::number(20240000 + i);
        // Padding keeps the four decimals: i = 12 gives 22.0012, where plain joining would give
        // 22.12, another amount. The whole part runs from 10 to 9009.
        const QByteArray amount = QByteArray::number(10 + i % 9000) + "." +
                                  QByteArray::number(i % 10000).rightJustified(4, '0');
        // No element encloses a row; the fields of all rows follow one another inside <xml>.
        // Empresa is written first in each row, and its name is what the reading side passes to
        // rows(), so keep it first.
        field("Empresa", "ATL01");
        // Days run from 01 to 28 and start over, so the dates are valid for March but do not rise
        // through the whole statement.
        field("Data_Movimento",
              "2024-03-" + QByteArray::number(1 + i % 28).rightJustified(2, '0') + "T00:00:00");
        field("Descricao",
              first ? "Saldo anterior"
                    : "Fatura FT " + document +
                          " \xE2\x80\x94 transporte S\xC3\xA3o Jo\xC3\xA3o &amp; Filhos");
        field("Documento", document);
        // One side of each row is filled and the other blank. Row 3 has a credit of 13.0003 and no
        // debit; row 7 has the comma form as its debit; row 21 divides by both 3 and 7, and the
        // test for 3 comes first, so its debit is blank.
        field("Valor_Debito", i % 3 == 0 ? QByteArray() : i % 7 == 0 ? "1.234,5678" : amount);
        field("Valor_Credito", i % 3 == 0 ? amount : QByteArray());
        field("Sistema", first || last ? "1" : "0");
        // Rows 0, 97, 194 and so on are marked, yet BM_BytesToStatement still expects the full row
        // count back.
        field("Anulado", i % 97 == 0 ? "1" : "0");
        field("Tipo_Documento", i % 3 == 0 ? "RC" : "FT");
    }
    out += "</xml>\n</MobResult>\n</MobResponse>\n</soap:Body>\n</soap:Envelope>\n";
    return out;
}

const QByteArray& answerBytes() {
    // Built on the first call and kept until exit. The benchmarks fetch it before their timed
    // loops, so generating the text is not measured.
    static const QByteArray bytes = statementAnswer(kRows);
    return bytes;
}

// The way the finance service reads a statement: the document is handed to
// the row rule, the balance lines are labelled, the balance runs in place.
QList<carvela::Row> bytesToStatement(const QByteArray& bytes) {
    auto document = carvela::CustomerSoap::parseAnswer(kContentType, bytes);
    return carvela::statementRows(std::move(*document), QStringLiteral("PT"));
}

void BM_BareReader(benchmark::State& state) {
    const QByteArray& bytes = answerBytes();
    for (auto _ : state) {
        QXmlStreamReader reader(bytes);
        // atEnd() also turns true after a parse error, so the loop ends on broken input and
        // hasError() has to tell the two cases apart.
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
// The minimum time becomes part of the reported name, "BM_BareReader/min_time:2.000", which main
// looks up. Change it here and there together, or no ratio is printed.
BENCHMARK(BM_BareReader)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BytesToStatement(benchmark::State& state) {
    const QByteArray& bytes = answerBytes();
    for (auto _ : state) {
        const QList<carvela::Row> rows = bytesToStatement(bytes);
        // A wrong count marks the run as failed. RatioReporter leaves failed runs out, so a
        // reading that loses rows cannot yield a ratio.
        if (rows.size() != kRows) {
            state.SkipWithError("wrong row count");
        }
        benchmark::DoNotOptimize(rows.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
// The same minimum time as the bare reader, and likewise part of the name main looks up.
BENCHMARK(BM_BytesToStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The row rule alone, without the running balance: what the balance adds.
void BM_BytesToRowsOnly(benchmark::State& state) {
    const QByteArray& bytes = answerBytes();
    for (auto _ : state) {
        auto document = carvela::CustomerSoap::parseAnswer(kContentType, bytes);
        benchmark::DoNotOptimize(
            carvela::CustomerSoap::rows(std::move(*document), u"Empresa").constData());
    }
}
BENCHMARK(BM_BytesToRowsOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Only the running balance, over rows already read.
void BM_RunningBalance(benchmark::State& state) {
    const auto document = carvela::CustomerSoap::parseAnswer(kContentType, answerBytes());
    const QList<carvela::Row> rows = carvela::CustomerSoap::rows(*document, u"Empresa");
    for (auto _ : state) {
        // Rows of their own, as the row rule hands them over: nothing shared.
        state.PauseTiming();
        QList<carvela::Row> own = rows;
        for (carvela::Row& row : own) {
            row.reserve(row.size());
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(carvela::currentAccountRows(std::move(own)).constData());
    }
}
BENCHMARK(BM_RunningBalance)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark; without, its one run.
        for (const Run& run : runs) {
            if (run.error_occurred ||
                (!run.aggregate_name.empty() && run.aggregate_name != "median")) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.aggregate_name == "median" || !medians.count(name)) {
                times[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            }
            if (run.aggregate_name == "median") {
                medians.insert(name);
            }
        }
    }
    std::map<std::string, std::pair<double, double>> times;  // real, CPU
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nanswer: %d rows, %.1f MB\n", kRows, answerBytes().size() / 1e6);
    const auto bare = reporter.times.find("BM_BareReader/min_time:2.000");
    const auto rows = reporter.times.find("BM_BytesToStatement/min_time:2.000");
    if (bare != reporter.times.end() && rows != reporter.times.end()) {
        const double ratio = rows->second.first / bare->second.first;
        std::printf(
            "bytes -> statement rows with running balance / bare reader pass: %.2f x real time, "
            "%.2f x CPU time (goal: at most 1.2) %s\n",
            ratio, rows->second.second / bare->second.second, ratio <= 1.2 ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return 0;
}
