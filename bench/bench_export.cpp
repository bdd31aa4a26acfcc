// Exporting 20,000 rows of a statement-like table (a date, two texts, three
// amounts, a whole number) to CSV and to XLSX: the time of each writer and the
// peak heap of one export above the rows it reads (rows stream to the file,
// so this should stay far below the size of the rows). Also the one part that
// runs on the UI thread: taking the snapshot of 20,000 shown transports.
#include "core/export/csv_writer.h"
#include "core/export/export_file.h"
#include "core/transports/transport_export.h"
#include "ui/transports/transport_table_model.h"

#include "heap_counter.h"

#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <numeric>

using carvela::bench::heapLive;
using carvela::bench::heapPeak;
using carvela::bench::startHeapPeak;

namespace {

using namespace carvela;

// table() multiplies row numbers in plain int, so this count has a ceiling: the largest product
// computed, 19,998 * 104729, is 2,094,370,542, just under the int limit of 2,147,483,647. From row
// 20,508 on it would overflow.
constexpr int kRows = 20000;

// Built by the first call and kept until the program ends, so the timed loops never pay for it.
// main makes that first call between two heap readings, which is how the size of the rows is
// known.
const TableSnapshot& table() {
    static const TableSnapshot snapshot = [] {
        TableSnapshot t;
        t.title = QStringLiteral("Conta corrente");
        t.columns = {{QStringLiteral("Data"), ColumnKind::Date},
                     {QStringLiteral("Descrição")},
                     {QStringLiteral("Documento")},
                     {QStringLiteral("Débito"), ColumnKind::Decimal, 2},
                     {QStringLiteral("Crédito"), ColumnKind::Decimal, 2},
                     {QStringLiteral("Saldo"), ColumnKind::Decimal, 2},
                     {QStringLiteral("Quantidade"), ColumnKind::Integer}};
        mpz_class balance = 0;
        for (int i = 0; i < kRows; ++i) {
            // Debits run from 1000 to 900,999. Rows 0 to 2 have debits of 1000, 8919 and 16,838
            // and no credit, so the balance climbs to 26,757; row 3 adds 24,757 and takes off a
            // credit of 314,187, which leaves -262,673. Negative balances are therefore part of
            // the data.
            const mpz_class debit = 1000 + (i * 7919) % 900000;
            const mpz_class credit = i % 3 == 0 ? mpz_class((i * 104729) % 1200000) : 0;
            balance += debit - credit;
            // A zero credit becomes an empty cell. That covers the two rows in three that get no
            // credit, and also row 0, whose product is 0. Dates repeat after 365 rows, from
            // 2024-01-01 to 2024-12-30.
            t.rows.push_back({QDate(2024, 1, 1).addDays(i % 365),
                              QStringLiteral("Fatura Nº %1 — São João, Zürich").arg(i),
                              QStringLiteral("FT 2024/%1").arg(i), ExportDecimal{debit},
                              credit == 0 ? ExportCell() : ExportCell(ExportDecimal{credit}),
                              ExportDecimal{balance}, qint64(i % 40)});
        }
        return t;
    }();
    return snapshot;
}

// One directory for the whole run, removed when the program exits. It has to outlive the
// benchmarks because main reads the sizes of the peak files from it at the very end.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void BM_Csv(benchmark::State& state) {
    const TableSnapshot& rows = table();
    const QString path = folder().filePath(QStringLiteral("bench.csv"));
    for (auto _ : state) {
        // Each iteration writes the same path again, so the size read after the loop is that of
        // one export, not a sum.
        writeExportFile(rows, path, ExportFormat::Csv, QLatin1Char(','));
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Xlsx(benchmark::State& state) {
    const TableSnapshot& rows = table();
    const QString path = folder().filePath(QStringLiteral("bench.xlsx"));
    for (auto _ : state) {
        writeExportFile(rows, path, ExportFormat::Xlsx, QLatin1Char(','));
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_Xlsx)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SnapshotOfShownTransports(benchmark::State& state) {
    QList<Row> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows.append(Row{{QStringLiteral("Agenda"), QString::number(100000 + i)},
                        {QStringLiteral("Estado"), QStringLiteral("F")},
                        {QStringLiteral("Guia_Transporte"), QStringLiteral("GT-%1").arg(i)},
                        {QStringLiteral("Cidade_Origem"), QStringLiteral("Lisboa")},
                        {QStringLiteral("Nome_Origem"), QStringLiteral("Armazém Sul")},
                        {QStringLiteral("Data_Origem"), QStringLiteral("2024-05-14")},
                        {QStringLiteral("Cidade_Destino"), QStringLiteral("Zürich")},
                        {QStringLiteral("Nome_Destino"), QStringLiteral("Lager Nord")},
                        {QStringLiteral("Data_Destino"), QStringLiteral("2024-05-16")},
                        {QStringLiteral("Tipo_Carga_Descricao"), QStringLiteral("Paletes")},
                        {QStringLiteral("Quantidade"), QString::number(i % 33)}});
    }
    // The list starts as 20,000 zeros and is then numbered 0 to 19,999, so every row is shown and
    // in the order it was built.
    QList<int> shown(kRows);
    std::iota(shown.begin(), shown.end(), 0);
    TransportTableModel model;
    model.setRows(std::make_shared<TransportRows>(std::move(rows)), shown);
    // As the page does it: the rows the view shows, a column per field.
    for (auto _ : state) {
        // The copying out of the model is timed together with the table made from it. Both results
        // are local to the iteration, so freeing them counts too.
        QList<Row> rowsShown;
        rowsShown.reserve(model.rowCount());
        for (int r = 0; r < model.rowCount(); ++r) {
            rowsShown.append(model.rowAt(r));
        }
        benchmark::DoNotOptimize(
            transportExportTable(QStringLiteral("Histórico"), rowsShown, QStringLiteral("PT")));
    }
}
BENCHMARK(BM_SnapshotOfShownTransports)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The peak heap of one export above what was live before it.
long long peakOf(ExportFormat format, const QString& name) {
    // The path is made before the baseline is read, so neither it nor the folder counts towards
    // the export.
    const QString path = folder().filePath(name);
    const long long before = heapLive();
    startHeapPeak();
    // The snapshot must exist by now: were this the first call of table(), building the rows would
    // be counted in the peak.
    writeExportFile(table(), path, format, QLatin1Char(','));
    return heapPeak() - before;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // This reading is only right while nothing has called table() before it; otherwise the
    // difference would be close to zero.
    const long long beforeRows = heapLive();
    table();
    const long long rowsBytes = heapLive() - beforeRows;
    folder();
    // Measured outside the benchmark runner, so both peaks are taken once whatever filter the
    // command line sets.
    const long long csvPeak = peakOf(ExportFormat::Csv, QStringLiteral("peak.csv"));
    const long long xlsxPeak = peakOf(ExportFormat::Xlsx, QStringLiteral("peak.xlsx"));

    benchmark::RunSpecifiedBenchmarks();

    // Printed after the runs so that the figures stand below the table of times. Megabytes are
    // decimal, 1e6 bytes.
    std::printf("\nrows: %d, %.1f MB of snapshot in memory\n", kRows, rowsBytes / 1e6);
    std::printf("peak heap of one CSV export: %.2f MB (file %.1f MB)\n", csvPeak / 1e6,
                QFileInfo(folder().filePath(QStringLiteral("peak.csv"))).size() / 1e6);
    std::printf("peak heap of one XLSX export: %.2f MB (file %.1f MB)\n", xlsxPeak / 1e6,
                QFileInfo(folder().filePath(QStringLiteral("peak.xlsx"))).size() / 1e6);
    benchmark::Shutdown();
    return 0;
}
