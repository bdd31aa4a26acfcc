// The two files written from a list on screen: the agenda's calendar for
// 20,000 transports, and the statement PDF of 2,000 movements (about 45 A4
// pages). Reported per file and per row; no goal is asserted.
#include "core/transports/agenda_calendar.h"
#include "ui/finance/statement_pdf.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

namespace {

using namespace carvela;

QList<Row> transports(int count) {
    QList<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Days are padded to two digits and stay valid for May: the origin runs from 01 to 28 and
        // the destination from 02 to 28, so row 0 gets 2024-05-01 and 2024-05-02. The names carry
        // commas, a semicolon and non-ASCII characters, so the text is not all of the simplest
        // kind.
        rows.append(
            Row{{"Agenda", QString::number(40000 + i)},
                {"Estado", "P"},
                {"Estado_Descricao", "Planeado"},
                {"Guia_Transporte", QStringLiteral("GT-%1").arg(i)},
                {"Data_Origem", QStringLiteral("2024-05-%1").arg(1 + i % 28, 2, 10, QChar('0'))},
                {"Pais_Origem", "PT"},
                {"Cidade_Origem", "Guimarães"},
                {"Nome_Origem", "Armazém Norte, Cais 3; porta Ç"},
                {"Data_Destino", QStringLiteral("2024-05-%1").arg(2 + i % 27, 2, 10, QChar('0'))},
                {"Cidade_Destino", "Zürich"},
                {"Tipo_Carga_Descricao", "Paletes refrigeradas −18 °C, 33 unidades"},
                {"Quantidade", "33"}});
    }
    return rows;
}

void agendaCalendarFile(benchmark::State& state) {
    const QList<Row> rows = transports(int(state.range(0)));
    // Taken once, before the loop, so that every iteration works with the same time stamp and the
    // same rows.
    const AgendaCalendarOptions options{"ATL01", "PT", QDateTime::currentDateTimeUtc()};
    qint64 bytes = 0;
    for (auto _ : state) {
        const AgendaCalendar calendar = agendaCalendar(rows, options);
        bytes = calendar.text.size();
        benchmark::DoNotOptimize(calendar.text.data());
    }
    state.counters["bytes"] = double(bytes);
    // A rate counter is divided by the measured time: 50 iterations of 20,000 rows in one second
    // would show as 1,000,000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(
        double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(agendaCalendarFile)->Arg(20000)->Unit(benchmark::kMillisecond);

void statementPdfFile(benchmark::State& state) {
    StatementPdf content;
    content.title = "Conta corrente";
    content.header = {{"Cliente", "Mercearias Atlântico, Lda."},
                      {"Período", "2024-01-01 — 2024-12-31"}};
    content.summary = "EUR · 2000 movimentos";
    // Captions, widths, alignments and the cells of each row all describe the same five columns by
    // position; a column added to one has to be added to all of them.
    content.captions = {"Data", "Descrição", "Débito", "Crédito", "Saldo"};
    content.baseWidths = {112, 250, 112, 112, 112};
    content.rightAligned = {false, false, true, true, true};
    for (int i = 0; i < state.range(0); ++i) {
        content.cells.append(
            {"2024-03-05",
             QStringLiteral("Fatura FT %1 — transporte #%2").arg(20240000 + i).arg(41000 + i),
             "1 234,56", "", QStringLiteral("%1,00").arg(1000 + i)});
        // One flag per row, appended in step with the cells; only the first row is bold.
        content.bold.append(i == 0);
    }
    // The folder goes away when this function returns, so the size of the file is read before
    // that.
    QTemporaryDir folder;
    const QString path = folder.filePath("statement.pdf");
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeStatementPdf(path, content));
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(statementPdfFile)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first. With it the program needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
