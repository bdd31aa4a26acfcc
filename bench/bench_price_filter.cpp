// The agreed-price list with 5,000 prices: one keystroke of free text, on
// the list as a user sees it and on the filter alone.

#include "core/requests/price_filter.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/combined_price_model.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

using namespace carvela;

namespace {

constexpr int kPrices = 5000;

QList<CombinedPrice> prices() {
    static const char* cities[][2] = {
        {"Lisboa", "PT"}, {"Porto", "PT"}, {"Braga", "PT"},  {"Madrid", "ES"}, {"Vigo", "ES"},
        {"Lyon", "FR"},   {"Köln", "DE"},  {"Milano", "IT"}, {"Évora", "PT"},  {"Rotterdam", "NL"}};
    static const char* cargo[] = {"Paletes", "Carga refrigerada", "Granel sólido", "Contentor 40'",
                                  "Carga geral"};
    QList<CombinedPrice> list;
    list.reserve(kPrices);
    for (int i = 0; i < kPrices; ++i) {
        // The two indexes never meet: their difference is 6i + 3, which is odd and so never a
        // multiple of 10. Price 0 goes from Lisboa to Madrid, price 1 from Porto to Lisboa.
        const auto& from = cities[i % 10];
        const auto& to = cities[(i * 7 + 3) % 10];
        list.append(CombinedPrice{QString::number(301 + i * 3), from[0], to[0], cargo[i % 5],
                                  QString::number(400 + i % 900) + QStringLiteral(",00 €"),
                                  QString::number(8 + i % 16),
                                  QStringLiteral("Armazém %1").arg(i % 97),
                                  QStringLiteral("Cliente %1").arg(i % 131), from[1], to[1]});
    }
    return list;
}

// Nothing is awaited here, so the task is finished as soon as it has been started.
QCoro::Task<QList<CombinedPrice>> pricesTask() {
    co_return prices();
}

std::unique_ptr<CombinedPriceList> loadedList() {
    RequestSeams seams = RequestSeams::standard();
    // Only this seam is replaced; the others stay as standard() gives them. The list then reads
    // the generated prices through its usual path.
    seams.combined = [](Session) { return pricesTask(); };
    auto list = std::make_unique<CombinedPriceList>(
        Session(QList<Session::Entry>{{"Lingua", "PT"}}), [](const CombinedPrice&) {}, seams);
    list->resize(1200, 800);
    list->show();
    // The read ends through the event loop, so events are pumped until it does. Done is the only
    // way out of this loop, so a replacement seam must bring the list to that state.
    while (list->readState() != ReadState::Done) {
        QApplication::processEvents();
    }
    return list;
}

// sendEvent delivers at once, so what the field's handlers do directly is finished on return and
// falls into the timed part. Work they post for later is not run here. A line edit inserts the
// event's text whatever the key, which is why letters can go in as Key_unknown.
void type(QLineEdit* edit, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &release);
}

// Typing a word letter by letter, then erasing it: every iteration is one
// keystroke that narrows or widens the 5,000 prices, with the count, the
// drop-downs, the model and the table updated.
void BM_PriceKeystroke(benchmark::State& state) {
    auto list = loadedList();
    // Found by object name: if the list names its field differently, this is null.
    auto* search = list->findChild<QLineEdit*>(QStringLiteral("prices-search"));
    const QString word = QStringLiteral("armazém 4");
    // position is the number of letters in the field. The nine letters of the word take nine
    // iterations, the ninth turning erasing on; nine more bring position back to 0 and typing
    // starts again, a cycle of 18 keystrokes.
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
        benchmark::DoNotOptimize(list->model()->rowCount());
    }
}
// Each repetition calls the function again and so loads a new list. Only the aggregates, such as
// mean and median, are reported.
BENCHMARK(BM_PriceKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The slowest keystroke: erasing the one letter that hid every price.
void BM_PriceKeystrokeWidening(benchmark::State& state) {
    auto list = loadedList();
    auto* search = list->findChild<QLineEdit*>(QStringLiteral("prices-search"));
    for (auto _ : state) {
        // None of the generated texts contains an x. Typing it is left out of the time, so only
        // the Backspace is measured.
        state.PauseTiming();
        type(search, Qt::Key_unknown, QStringLiteral("x"));
        state.ResumeTiming();
        type(search, Qt::Key_Backspace, QString());
        benchmark::DoNotOptimize(list->model()->rowCount());
    }
}
BENCHMARK(BM_PriceKeystrokeWidening)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The filter alone over every price (no narrowing from the previous result).
void BM_PriceFilterOnly(benchmark::State& state) {
    // Built once outside the loop; the same unchanged filter is then applied to it in each
    // iteration.
    const PriceList list(prices());
    PriceFilter filter;
    filter.search = QStringLiteral("armazém 4");
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.filter(filter));
    }
}
BENCHMARK(BM_PriceFilterOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which chooses the platform plugin as it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
