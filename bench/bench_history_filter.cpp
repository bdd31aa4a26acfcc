// The transport history with 20,000 rows: one keystroke of the search filter
// on the page, the status options, and the memory the rows take against the
// size of the answer they came in.

#include "core/backoffice/soap_client.h"
#include "core/backoffice/xml_document.h"
#include "core/transports/status_texts.h"
#include "core/transports/transport_filter.h"
#include "ui/transports/transport_history_page.h"
#include "ui/transports/transport_table_model.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThreadPool>
#include <memory>

using namespace carvela;

namespace {

constexpr int kRows = 20000;

// An answer as the back office sends it: one Agenda element per transport
// followed by its fields.
QByteArray historyAnswer(int count) {
    static const char* cities[] = {"Lisboa",  "Porto", "Vigo", "Madrid", "Braga",
                                   "Sevilha", "Faro",  "Lyon", "Évora",  "Leiria"};
    static const char* states[][2] = {{"F", "Finalizado"}, {"P", "Pendente"},
                                      {"C", "Confirmado"}, {"E", "Em execução"},
                                      {"A", "Anulado"},    {"L", "Em planeamento"}};
    QByteArray xml;
    xml.reserve(count * 900);
    xml +=
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><MobResponse>"
        "<MobResult>";
    for (int i = 0; i < count; ++i) {
        const auto& state = states[i % 6];
        const QByteArray day = QDate(2024, 2, 14).addDays(i % 90).toString(Qt::ISODate).toUtf8();
        xml += "<Agenda>" + QByteArray::number(100000 + i) + "</Agenda>";
        xml += QByteArray("<Estado>") + state[0] + "</Estado>";
        xml += QByteArray("<Estado_Descricao>") + state[1] + "</Estado_Descricao>";
        xml += "<Guia_Transporte>GT" + QByteArray::number(700000 + i * 7) + "</Guia_Transporte>";
        xml += QByteArray("<Cidade_Origem>") + cities[i % 10] + "</Cidade_Origem>";
        xml += QByteArray("<Cidade_Destino>") + cities[(i * 7 + 3) % 10] + "</Cidade_Destino>";
        xml += "<Pais_Origem>PT</Pais_Origem><Pais_Destino>ES</Pais_Destino>";
        xml += "<Nome_Origem>Armazém " + QByteArray::number(i % 97) + "</Nome_Origem>";
        xml += "<Nome_Destino>Cliente " + QByteArray::number(i % 131) + "</Nome_Destino>";
        xml += "<Data_Origem>" + day + "</Data_Origem>";
        xml += "<Data_Destino>" + day + "</Data_Destino>";
        xml += "<Tipo_Carga_Descricao>Paletes</Tipo_Carga_Descricao>";
        xml += "<Quantidade>" + QByteArray::number(1 + i % 33) + "</Quantidade>";
        xml += "<Chave>" + QByteArray::number(10 + i % 89) + "-AB-" +
               QByteArray::number(10 + i % 71) + "</Chave>";
        xml += "<Reboque>L-" + QByteArray::number(1000 + i % 500) + "</Reboque>";
        xml += "<Reboque2></Reboque2>";
    }
    xml += "</MobResult></MobResponse></soap:Body></soap:Envelope>";
    return xml;
}

const QByteArray& answer() {
    static const QByteArray bytes = historyAnswer(kRows);
    return bytes;
}

QList<Row> answerRows() {
    const auto document = XmlDocument::parseUtf8(answer());
    return CustomerSoap::rows(*document, u"Agenda");
}

QCoro::Task<QList<Row>> rowsTask(QList<Row> rows) {
    co_return rows;
}

// A history page loaded with the rows, as a user sees it.
std::unique_ptr<TransportHistoryPage> loadedPage() {
    TransportHistorySeams seams = TransportHistorySeams::standard();
    const QList<Row> rows = answerRows();
    seams.history = [rows](Session, QString, QString) { return rowsTask(rows); };
    seams.today = [] { return QDate(2024, 5, 14); };
    PageContext context{Session(QList<Session::Entry>{{"Lingua", "PT"}}), [] {}, [](Section) {}};
    auto page = std::make_unique<TransportHistoryPage>(context, TransportListView::History,
                                                       QString(), seams);
    page->resize(1200, 800);
    page->show();
    QApplication::processEvents();
    // The rows are shown before their search text, which a worker makes
    // meanwhile (some 100 ms); a user types once the list is there.
    for (int turn = 0; turn < 5; ++turn) {
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
    }
    return page;
}

void type(QLineEdit* edit, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &release);
}

// Typing a word letter by letter into the search field, then erasing it
// letter by letter: every iteration is one keystroke, each narrowing or
// widening the 20,000 rows, with status options, model and view updated.
void BM_SearchKeystroke(benchmark::State& state) {
    auto page = loadedPage();
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("history-search"));
    const QString word = QStringLiteral("lisboa 2024-03");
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
    state.counters["shown"] = page->model()->rowCount();
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// The slowest keystroke: one that widens the list back to every row.
void BM_SearchKeystrokeWidening(benchmark::State& state) {
    auto page = loadedPage();
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("history-search"));
    for (auto _ : state) {
        state.PauseTiming();
        type(search, Qt::Key_unknown, QStringLiteral("x"));
        state.ResumeTiming();
        type(search, Qt::Key_Backspace, QString());
        benchmark::DoNotOptimize(page->model()->rowCount());
    }
}
BENCHMARK(BM_SearchKeystrokeWidening)->Unit(benchmark::kMillisecond);

// The status options alone, as every keystroke rebuilds them.
void BM_StatusOptions(benchmark::State& state) {
    const QList<Row> rows = answerRows();
    const StatusTexts statuses(QStringLiteral("PT"));
    for (auto _ : state) {
        auto options = statusOptions(rows, QStringLiteral("F"), statuses, QStringLiteral("Todas"));
        benchmark::DoNotOptimize(options);
    }
}
BENCHMARK(BM_StatusOptions)->Unit(benchmark::kMillisecond);

// Reading the answer into rows and preparing them for the filter. The heap
// the prepared rows keep (allocator overhead included) is set against the
// size of the answer.
void BM_LoadRows(benchmark::State& state) {
    qsizetype bytes = 0;
    double heap = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto rows = std::make_unique<TransportRows>(answerRows());
        heap = double(mallinfo2().uordblks - before);
        bytes = rows->memoryUsage();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["answer_bytes"] = double(answer().size());
    state.counters["row_bytes"] = double(bytes);
    state.counters["heap_bytes"] = heap;
    state.counters["heap_ratio"] = heap / double(answer().size());
}
BENCHMARK(BM_LoadRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
