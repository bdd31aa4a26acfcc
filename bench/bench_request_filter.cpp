// The confirmed requests and the drafts with 20,000 rows each: one keystroke
// of the search field on the page, as wide as a table or as narrow as the
// cards, with the rows filtered and the model reset (cards and buttons are
// painted: nothing is made per row).

#include "ui/requests/customer_requests_page.h"
#include "ui/requests/request_list_model.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

using namespace carvela;

namespace {

constexpr int kRows = 20000;

// Requests as the back office lists them: drafts, requests sent and
// requests scheduled, with accented names and ten cities.
QList<Row> requestRows(int count) {
    static const char* cities[] = {"Lisboa",  "Porto", "Vigo", "Madrid", "Braga",
                                   "Sevilha", "Faro",  "Lyon", "Évora",  "Leiria"};
    QList<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const bool draft = i % 2 == 0;
        rows.append(Row{
            {"Pedido", QString::number(50000 + i)},
            {"Nome_Origem", QStringLiteral("Armazém %1").arg(i % 97)},
            {"Cidade_Origem", QString::fromUtf8(cities[i % 10])},
            {"Nome_Destino", QStringLiteral("Cliente %1").arg(i % 131)},
            {"Cidade_Destino", QString::fromUtf8(cities[(i * 7 + 3) % 10])},
            {"Pais_Origem", "PT"},
            {"Pais_Destino", "ES"},
            {"Tipo_Carga_Descricao", "Paletes"},
            {"Quantidade", QString::number(1 + i % 33)},
            {"Quantidade_Fretes", QString::number(1 + i % 4)},
            {"Data_Origem", QDate(2024, 2, 14).addDays(i % 90).toString(Qt::ISODate)},
            {"Guia_Transporte", QStringLiteral("GT-%1").arg(700000 + i * 7)},
            {"Agenda", draft || i % 3 == 0 ? QStringLiteral("0") : QString::number(100000 + i)},
            {"Marcado", draft ? "0" : "1"},
            {"Validado", draft || i % 3 == 0 ? "0" : "1"},
            {"Rejeitado", "0"},
            {"Combinado", QString::number(300 + i % 40)},
            {"Preco", "650.00"},
        });
    }
    return rows;
}

QCoro::Task<QList<Row>> rowsTask(QList<Row> rows) {
    co_return rows;
}

std::unique_ptr<CustomerRequestsPage> loadedPage(bool drafts, int width) {
    RequestSeams seams = RequestSeams::standard();
    static const QList<Row> rows = requestRows(2 * kRows);  // half of them in each list
    seams.requests = [](Session) { return rowsTask(rows); };
    auto page = std::make_unique<CustomerRequestsPage>(
        Session(QList<Session::Entry>{{"Lingua", "PT"}}), [] {},
        drafts ? RequestListView::Drafts : RequestListView::Confirmed, seams);
    page->resize(width, 800);
    page->show();
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    return page;
}

// One keystroke, with what the event loop does after it, painting aside (as
// in the history's benchmark).
void type(QLineEdit* edit, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &release);
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Typing a word letter by letter into the search field, then erasing it
// letter by letter: every iteration is one keystroke.
void BM_SearchKeystroke(benchmark::State& state) {
    const bool drafts = state.range(0) != 0;
    auto page = loadedPage(drafts, int(state.range(1)));
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("requests-search"));
    const QString word = QStringLiteral("armazém 12");
    int position = 0;
    bool erasing = false;
    for (auto _ : state) {
        if (!erasing) {
            type(search, Qt::Key_unknown, word.mid(position, 1));
            erasing = ++position == word.size();
        } else {
            type(search, Qt::Key_Backspace, QString());
            erasing = --position != 0;
        }
        benchmark::DoNotOptimize(page->model()->rowCount());
    }
    state.counters["table"] = page->showsTable() ? 1 : 0;
}
BENCHMARK(BM_SearchKeystroke)
    ->ArgNames({"drafts", "width"})
    ->Args({0, 1200})
    ->Args({1, 1200})
    ->Args({0, 500})
    ->Args({1, 500})
    ->Unit(benchmark::kMillisecond);

// The slowest keystroke: one that widens the list back to every row.
void BM_SearchKeystrokeWidening(benchmark::State& state) {
    auto page = loadedPage(state.range(0) != 0, int(state.range(1)));
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("requests-search"));
    for (auto _ : state) {
        state.PauseTiming();
        type(search, Qt::Key_unknown, QStringLiteral("x"));
        state.ResumeTiming();
        type(search, Qt::Key_Backspace, QString());
        benchmark::DoNotOptimize(page->model()->rowCount());
    }
    state.counters["shown"] = page->model()->rowCount();
}
BENCHMARK(BM_SearchKeystrokeWidening)
    ->ArgNames({"drafts", "width"})
    ->Args({0, 1200})
    ->Args({0, 500})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
