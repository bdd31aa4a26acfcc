// One look's comparison over a large customer: the snapshot of N transports,
// N requests and N documents owed, and the events against the look before
// (one in a hundred of each changed). It runs on the UI thread every few minutes.

#include "core/notify/watch_snapshot.h"

#include <benchmark/benchmark.h>

using namespace carvela;

namespace {

struct Answers {
    QList<Row> transports;
    QList<Row> requests;
    QList<Row> documents;
};

Answers answers(int n, bool changed) {
    Answers a;
    for (int i = 0; i < n; ++i) {
        const bool moved = changed && i % 100 == 0;
        const QString number = QString::number(40000 + i);
        a.transports.append(Row{{"Agenda", number},
                                {"Estado", moved ? "C" : "P"},
                                {"Estado_Descricao", moved ? "Em curso" : "Em planeamento"},
                                {"Guia_Transporte", "GT2026/" + number},
                                {"Cidade_Origem", "Lisboa"},
                                {"Cidade_Destino", "Porto"}});
        a.requests.append(Row{{"Pedido", number},
                              {"Marcado", "1"},
                              {"Validado", moved ? "1" : "0"},
                              {"Rejeitado", "0"}});
        if (!changed || i % 100 != 1) {  // the next look owes one more in a hundred
            a.documents.append(Row{{"Documento", number}, {"Sistema", "0"}, {"Anulado", "0"}});
        }
    }
    return a;
}

void lookComparison(benchmark::State& state) {
    const int n = int(state.range(0));
    const Answers before = answers(n, false);
    const Answers after = answers(n, true);
    const WatchSnapshot previous = watchSnapshot(before.transports, before.requests,
                                                 std::optional<QList<Row>>(before.documents));
    qsizetype events = 0;
    for (auto _ : state) {
        const std::optional<QList<Row>> documents(after.documents);
        const WatchSnapshot next = watchSnapshot(after.transports, after.requests, documents);
        events = watchEvents(previous, next, after.transports, after.requests, documents).size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = double(events);
    state.SetItemsProcessed(state.iterations() * 3 * n);
}
BENCHMARK(lookComparison)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
