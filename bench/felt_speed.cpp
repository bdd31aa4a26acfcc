// What a user feels with big lists: the real app against the stand-in back
// office with big data (history and statement of some 20,000 rows each, 5,000
// agreed prices, an assistant answer behind 20 MiB of progress lines). A 1 ms
// timer stamps every turn of the event loop; for each action (a list loads, is
// filtered key by key, sorted by a click on a heading, resized across the wide
// layout's width, exported, switched to another language) the program prints
// the longest gap between two turns and the step it fell in. It also times the
// sign-in to a drawn home page and a section switch to its first drawn rows,
// with the time the app waited for its answers and the time the server was
// busy (the stand-in's /_control/busy), and the memory with every section
// visited.
//
//   felt_speed [--transports N] [--prices N] [--only history,statement,...]
//
// Not a test: nothing is asserted; run it with the bench preset, several times.
#include "backoffice_fixture.h"
#include "core/assistant/tessel_service.h"
#include "support/fake_platform.h"
#include "ui/assistant/tessel_page.h"
#include "ui/kit/export_dialog.h"
#include "ui/kit/navigator.h"
#include "ui/kit/reading_page.h"
#include "ui/kit/screens.h"
#include "ui/kit/section_page.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/request_pane_body.h"
#include "ui/root/app.h"
#include "ui/shell/shell.h"

#include <malloc.h>
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace carvela::felt {

namespace {

using test::Backoffice;

const QString kUser = QStringLiteral("ana.silva@cliente.example");
const QString kPassword = QStringLiteral("Carvela#2026");

qint64 nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

// Heap in use, which falls when rows are freed even where the resident size,
// holding on to freed pages, would not.
qint64 heapKiB() {
    return static_cast<qint64>(mallinfo2().uordblks / 1024);
}

// Stamps each turn of the event loop and keeps, per action, the longest gap
// between two turns and the step it fell in.
class TurnClock final : public QObject {
public:
    TurnClock() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_clock.start();
        m_last = m_clock.nsecsElapsed();
        m_timer.start();
    }

    void begin(const QString& action) {
        tick();
        m_action = action;
        m_step = QString();
        m_order.removeAll(action);
        m_order << action;
        m_worst[action];
    }
    void step(const QString& step) { m_step = step; }
    void end() {
        tick();
        m_action.clear();
    }

    struct Worst {
        qint64 ns = 0;
        QString step;
    };
    const std::map<QString, Worst>& worst() const { return m_worst; }
    const QStringList& order() const { return m_order; }

private:
    void tick() {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 gap = now - m_last;
        m_last = now;
        if (m_action.isEmpty()) {
            return;
        }
        Worst& worst = m_worst[m_action];
        if (gap > worst.ns) {
            worst = {gap, m_step};
        }
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    QString m_action;
    QString m_step;
    QStringList m_order;
    std::map<QString, Worst> m_worst;
};

// Runs the event loop (never QTest's waits, which sleep between turns) until
// `done` holds or `ms` pass; true when it held.
bool spinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    bool held = done();
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        held = done();
        if (held || clock.elapsed() >= ms) {
            loop.quit();
        }
    });
    if (!held) {
        check.start(1);
        loop.exec();
    }
    return held;
}

void spin(int ms) {
    spinUntil([] { return false; }, ms);
}

// Exports go into a folder of the run instead of asking where.
class BenchScreens final : public ScreenFactory {
public:
    BenchScreens(QString folder, TesselEndpoints assistant)
        : m_inner(defaultScreenFactory(false, std::move(assistant))), m_folder(std::move(folder)) {}
    LoginScreenBase* createLogin(const LoginArgs& args, QWidget* parent) override {
        return m_inner->createLogin(args, parent);
    }
    ShellBase* createShell(const ShellArgs& args, QWidget* parent) override {
        ShellArgs mine = args;
        const QString folder = m_folder;
        mine.exports = {[folder](QWidget*, const QString& proposed, const QString&) {
                            return folder + QLatin1Char('/') + QFileInfo(proposed).fileName();
                        },
                        [folder] { return folder; },
                        {}};
        return m_inner->createShell(mine, parent);
    }

private:
    std::unique_ptr<ScreenFactory> m_inner;
    QString m_folder;
};

// Counts the paints of a widget, to tell when rows were drawn.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

struct Options {
    int transports = 34000;
    int prices = 5000;
    QStringList only;
};

// When each request left the app and when its answer had arrived whole,
// from the request path's own log lines (its category's debug level, on for
// the run and not printed): a request is "posting" before its first byte is
// sent and "answered with status" once its last byte arrived (or failed).
class RequestLog {
public:
    static RequestLog& instance() {
        static RequestLog log;
        return log;
    }
    void install() {
        QLoggingCategory::setFilterRules(QStringLiteral("carvela.core.backoffice.debug=true"));
        s_previous = qInstallMessageHandler(&RequestLog::handle);
    }
    // How long within the interval at least one answer was awaited.
    qint64 awaitedUs(qint64 fromUs, qint64 toUs) const;
    // No answer is awaited.
    bool idle() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (qstrcmp(context.category, "carvela.core.backoffice") == 0) {
            const int change = text.startsWith(QLatin1String("posting ")) ? 1
                               : text.contains(QLatin1String(" answered with status ")) ||
                                       text.contains(QLatin1String(" reach"))
                                   ? -1
                                   : 0;
            if (change != 0) {
                instance().note(change);
            }
            if (type == QtDebugMsg) {
                return;  // on for the stamps only
            }
        }
        if (s_previous) {
            s_previous(type, context, text);
        }
    }
    void note(int change) {
        const QMutexLocker lock(&m_mutex);
        m_events.append({nowUs(), change});
    }

    static inline QtMessageHandler s_previous = nullptr;
    mutable QMutex m_mutex;
    QList<QPair<qint64, int>> m_events;  // time, +1 sent or -1 answered
};

qint64 RequestLog::awaitedUs(qint64 fromUs, qint64 toUs) const {
    const QMutexLocker lock(&m_mutex);
    qint64 awaited = 0;
    int open = 0;
    qint64 since = 0;
    const auto count = [&](qint64 until) {
        if (open > 0) {
            awaited += std::max<qint64>(0, std::min(until, toUs) - std::max(since, fromUs));
        }
    };
    for (const auto& [at, change] : m_events) {
        count(at);
        open = std::max(0, open + change);
        since = at;
    }
    count(toUs);
    return awaited;
}

bool RequestLog::idle() const {
    const QMutexLocker lock(&m_mutex);
    int open = 0;
    for (const auto& event : m_events) {
        open = std::max(0, open + event.second);
    }
    return open == 0;
}

// The app's share of an end-to-end time is what is left once the time its
// answers were awaited is taken out: its own work before a request leaves
// and after the answer's last byte came in. The server's busy spans are
// shown beside it but not used for the split: they end when the stand-in
// has handed its last byte to the socket, and leave out the time a request
// waits for one of its workers or its bytes for the app to read them, which
// the app cannot shorten and a busy-span split counted as the app's.
struct Timed {
    QString what;
    qint64 totalUs = 0;
    qint64 serverUs = 0;
    qint64 awaitedUs = 0;
    int rows = -1;
};

class Run {
public:
    explicit Run(Options options) : m_options(std::move(options)) {}
    int run();

private:
    Shell* shell() const { return m_app ? qobject_cast<Shell*>(m_app->shell()) : nullptr; }
    QWidget* page() const { return shell() ? shell()->currentPage() : nullptr; }
    bool wanted(const QString& name) const {
        return m_options.only.isEmpty() || m_options.only.contains(name);
    }

    bool ready(QWidget* shown) const;
    QAbstractItemView* mainView(QWidget* shown) const;
    int rowsOf(QWidget* shown) const;
    QLineEdit* searchOf(QWidget* shown) const;
    qint64 serverBusyUs(qint64 fromUs, qint64 toUs);

    bool signIn();
    bool openAndTime(Section section, const QString& name);
    void filter(const QString& name, const QString& text);
    void sort(const QString& name);
    void resize(const QString& name);
    void exportRows(const QString& name, bool csv);
    void switchLanguage(const QString& name, const QString& tag);
    void exerciseList(Section section, const QString& name, const QString& filterText);
    void assistant();
    void memory(const QString& when);
    void report();

    Options m_options;
    test::FakePlatform m_fake = test::FakePlatform::install();
    std::unique_ptr<Backoffice> m_server;
    std::unique_ptr<App> m_app;
    QTemporaryDir m_exports;
    TurnClock m_turns;
    QList<Timed> m_timed;
    QList<QPair<QString, QPair<qint64, qint64>>> m_memory;  // when, (RSS, heap) KiB
    qint64 m_peakRss = 0;
};

bool Run::ready(QWidget* shown) const {
    if (auto* reading = qobject_cast<ReadingPage*>(shown)) {
        return reading->readState() == ReadState::Done;
    }
    if (auto* error = shown->findChild<QWidget*>("finance-error")) {
        auto* progress = shown->findChild<QWidget*>("finance-progress");
        return !error->isVisible() && progress && !progress->isVisible() && rowsOf(shown) > 0;
    }
    if (auto* pane = shown->findChild<RequestPaneBody*>()) {
        return pane->priceList() && pane->priceList()->readState() == ReadState::Done;
    }
    return true;
}

// The page's list: the visible view with the most rows.
QAbstractItemView* Run::mainView(QWidget* shown) const {
    QAbstractItemView* best = nullptr;
    for (QAbstractItemView* view : shown->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model()) {
            continue;
        }
        if (!best || view->model()->rowCount() > best->model()->rowCount()) {
            best = view;
        }
    }
    return best;
}

int Run::rowsOf(QWidget* shown) const {
    QAbstractItemView* view = mainView(shown);
    return view ? view->model()->rowCount() : -1;
}

QLineEdit* Run::searchOf(QWidget* shown) const {
    auto* section = qobject_cast<SectionPage*>(shown);
    return section ? qobject_cast<QLineEdit*>(section->searchField()) : nullptr;
}

// How long the server was busy with SOAP requests within the interval: the
// union of its spans there.
qint64 Run::serverBusyUs(qint64 fromUs, qint64 toUs) {
    const QJsonArray spans =
        QJsonDocument::fromJson(m_server->busySpans()).object().value("busy").toArray();
    QList<QPair<qint64, qint64>> inside;
    for (const QJsonValue& span : spans) {
        const QJsonArray s = span.toArray();
        const qint64 start = std::max<qint64>(s.at(0).toInteger(), fromUs);
        const qint64 end = std::min<qint64>(s.at(1).toInteger(), toUs);
        if (end > start) {
            inside.append({start, end});
        }
    }
    std::sort(inside.begin(), inside.end());
    qint64 busy = 0;
    qint64 reach = fromUs;
    for (const auto& [start, end] : inside) {
        if (end > reach) {
            busy += end - std::max(start, reach);
            reach = end;
        }
    }
    return busy;
}

bool Run::signIn() {
    m_turns.begin(QStringLiteral("sign-in"));
    if (!spinUntil([&] { return m_app->loginScreen() && m_app->loginScreen()->isVisible(); },
                   30000)) {
        return false;
    }
    auto* user = m_app->loginScreen()->findChild<QLineEdit*>("login-user");
    auto* password = m_app->loginScreen()->findChild<QLineEdit*>("login-password");
    user->selectAll();
    QTest::keyClicks(user, kUser);
    password->selectAll();
    QTest::keyClicks(password, kPassword);
    spin(50);
    m_server->resetFaults();  // the busy spans start here
    m_turns.step(QStringLiteral("from the click to the drawn home page"));
    const qint64 startUs = nowUs();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(m_app->loginScreen()->findChild<QPushButton*>("login-go"), Qt::LeftButton);
    if (!spinUntil([&] { return page() && ready(page()); }, 60000)) {
        return false;
    }
    // Drawn: the page paints once its counters and charts are there.
    PaintCounter paints;
    QWidget* home = page();
    for (QWidget* child : home->findChildren<QWidget*>()) {
        child->installEventFilter(&paints);
    }
    home->update();
    spinUntil([&] { return paints.paints > 0; }, 5000);
    const qint64 totalUs = clock.nsecsElapsed() / 1000;
    const qint64 endUs = nowUs();
    for (QWidget* child : home->findChildren<QWidget*>()) {
        child->removeEventFilter(&paints);
    }
    m_timed.append({QStringLiteral("sign-in to the drawn home page"), totalUs,
                    serverBusyUs(startUs, endUs),
                    RequestLog::instance().awaitedUs(startUs, endUs)});
    m_turns.end();
    return true;
}

// A section switch to its first drawn rows, with the server's share.
bool Run::openAndTime(Section section, const QString& name) {
    // Reads still running for the page before (a language switch's) are not
    // this switch's to wait for.
    spinUntil([] { return RequestLog::instance().idle(); }, 120000);
    m_turns.begin(name + QStringLiteral(": load"));
    m_turns.step(QStringLiteral("open and read"));
    m_server->resetFaults();
    const qint64 startUs = nowUs();
    QElapsedTimer clock;
    clock.start();
    shell()->open(section);
    const bool done = spinUntil([&] { return page() && ready(page()); }, 120000);
    qint64 totalUs = clock.nsecsElapsed() / 1000;
    if (done) {
        m_turns.step(QStringLiteral("first rows drawn"));
        // The list shown may still change as the page lays itself out (the
        // agenda's calendar moves beside the list, the cards give way to the
        // table): the view followed is the one shown at each turn, asked to
        // draw until it does. Watching only the view first shown waited out
        // the time limit whenever it gave way before it drew, and counted
        // those 5 seconds as the app's.
        PaintCounter paints;
        QPointer<QWidget> target;
        const auto drawn = [&] {
            QAbstractItemView* view = mainView(page());
            QWidget* shown = view ? view->viewport() : page();
            if (shown != target) {
                if (target) {
                    target->removeEventFilter(&paints);
                }
                target = shown;
                paints.paints = 0;
                target->installEventFilter(&paints);
            }
            if (paints.paints == 0) {
                target->update();
            }
            return paints.paints > 0;
        };
        spinUntil(drawn, 5000);
        if (target) {
            target->removeEventFilter(&paints);
        }
        totalUs = clock.nsecsElapsed() / 1000;
    }
    const qint64 endUs = nowUs();
    m_timed.append({QStringLiteral("switch to ") + name + QStringLiteral(", first rows drawn"),
                    totalUs, serverBusyUs(startUs, endUs),
                    RequestLog::instance().awaitedUs(startUs, endUs), done ? rowsOf(page()) : -1});
    spin(300);
    m_turns.end();
    return done;
}

void Run::filter(const QString& name, const QString& text) {
    QLineEdit* field = searchOf(page());
    if (!field || !field->isEnabled()) {
        return;
    }
    m_turns.begin(name + QStringLiteral(": filter"));
    field->setFocus();
    for (qsizetype i = 0; i < text.size(); ++i) {
        m_turns.step(QStringLiteral("key '%1'").arg(text.left(i + 1)));
        QTest::keyClick(field, text.at(i).toLatin1());
        spin(120);  // a quick typist
    }
    spin(600);  // whatever waits for the typing to pause
    for (qsizetype i = 0; i < text.size(); ++i) {
        m_turns.step(QStringLiteral("backspace to '%1'").arg(text.left(text.size() - i - 1)));
        QTest::keyClick(field, Qt::Key_Backspace);
        spin(120);
    }
    spin(600);
    m_turns.end();
}

void Run::sort(const QString& name) {
    auto* view = qobject_cast<QTableView*>(mainView(page()));
    QHeaderView* table = view ? view->horizontalHeader() : nullptr;
    if (!table || !table->isVisible() || table->orientation() != Qt::Horizontal ||
        !table->sectionsClickable()) {
        return;
    }
    m_turns.begin(name + QStringLiteral(": sort"));
    for (int click = 0; click < 3; ++click) {
        const int column = std::min(1, table->count() - 1);
        m_turns.step(QStringLiteral("click %1 on heading %2").arg(click + 1).arg(column));
        const QPoint at(table->sectionViewportPosition(column) + table->sectionSize(column) / 2,
                        table->height() / 2);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        spin(400);
    }
    m_turns.end();
}

void Run::resize(const QString& name) {
    m_turns.begin(name + QStringLiteral(": resize"));
    m_turns.step(QStringLiteral("to 820 px, compact"));
    m_app->resize(820, 700);
    spinUntil([&] { return page() && ready(page()); }, 60000);
    spin(500);
    m_turns.step(QStringLiteral("to 1280 px, wide"));
    m_app->resize(1280, 800);
    spinUntil([&] { return page() && ready(page()); }, 60000);
    spin(500);
    m_turns.end();
}

void Run::exportRows(const QString& name, bool csv) {
    auto* shown = qobject_cast<SectionPage*>(page());
    if (!shown || !shown->canExport()) {
        return;
    }
    m_turns.begin(name + (csv ? QStringLiteral(": export CSV") : QStringLiteral(": export XLSX")));
    m_turns.step(QStringLiteral("the dialog opens"));
    shown->exportRows();
    ExportDialog* dialog = nullptr;
    spinUntil(
        [&] {
            dialog = m_app->findChild<ExportDialog*>();
            return dialog != nullptr;
        },
        10000);
    if (!dialog) {
        m_turns.end();
        return;
    }
    spin(200);
    m_turns.step(QStringLiteral("format and file chosen"));
    dialog->setFormat(csv ? ExportFormat::Csv : ExportFormat::Xlsx);
    dialog->choose();
    spin(50);
    m_turns.step(QStringLiteral("written"));
    bool exported = false;
    QObject::connect(dialog, &ExportDialog::exported, dialog, [&] { exported = true; });
    QPointer<ExportDialog> alive(dialog);
    dialog->start();
    spinUntil([&] { return exported || !alive; }, 120000);
    spin(100);
    m_turns.step(QStringLiteral("the dialog closes"));
    delete alive.data();
    spin(200);
    m_turns.end();
}

void Run::switchLanguage(const QString& name, const QString& tag) {
    m_turns.begin(name + QStringLiteral(": language"));
    m_turns.step(QStringLiteral("to ") + tag);
    m_app->changeLanguage(tag);
    spin(50);
    m_turns.step(QStringLiteral("read again in ") + tag);
    spinUntil([&] { return page() && ready(page()); }, 120000);
    spin(500);
    m_turns.end();
}

void Run::exerciseList(Section section, const QString& name, const QString& filterText) {
    if (!wanted(name) || !openAndTime(section, name)) {
        return;
    }
    memory(QStringLiteral("on ") + name);
    filter(name, filterText);
    sort(name);
    resize(name);
    exportRows(name, true);
    exportRows(name, false);
    switchLanguage(name, QStringLiteral("de-DE"));
    switchLanguage(name, QStringLiteral("pt-PT"));
}

void Run::assistant() {
    if (!wanted(QStringLiteral("assistant"))) {
        return;
    }
    m_server->fault(R"({"path":"/stream","kind":"flood","count":-1})");
    shell()->open(Section::Assistant);
    spin(300);
    auto* page = qobject_cast<TesselPage*>(this->page());
    auto* question = page ? page->findChild<QPlainTextEdit*>("tessel-question") : nullptr;
    auto* send = page ? page->findChild<QAbstractButton*>("tessel-send") : nullptr;
    if (!question || !send) {
        return;
    }
    m_turns.begin(QStringLiteral("assistant: 20 MiB answer"));
    question->setFocus();
    QTest::keyClicks(question, QStringLiteral("Quais os proximos transportes?"));
    m_turns.step(QStringLiteral("the answer arrives"));
    const auto likes = [&] { return page->findChildren<QAbstractButton*>("tessel-like").size(); };
    const qsizetype before = likes();
    QPointer<TesselPage> alive(page);
    QTest::mouseClick(send, Qt::LeftButton);
    spinUntil([&] { return !alive || likes() > before; }, 120000);
    spin(300);
    m_turns.end();
    if (alive) {
        resize(QStringLiteral("assistant"));
        switchLanguage(QStringLiteral("assistant"), QStringLiteral("de-DE"));
        switchLanguage(QStringLiteral("assistant"), QStringLiteral("pt-PT"));
    }
    m_server->resetFaults();
}

void Run::memory(const QString& when) {
    spin(200);
    const qint64 rss = residentKiB();
    m_peakRss = std::max(m_peakRss, rss);
    m_memory.append({when, {rss, heapKiB()}});
}

int Run::run() {
    m_server = std::make_unique<Backoffice>(
        QStringList{"--transports", QString::number(m_options.transports), "--prices",
                    QString::number(m_options.prices)});
    if (!m_server->isRunning()) {
        std::fprintf(stderr, "felt_speed: the stand-in did not start: %s\n",
                     qPrintable(m_server->error()));
        return 2;
    }
    m_fake.settings->values.insert("api", m_server->url("/service.asmx").toString());
    m_app = std::make_unique<App>(
        std::make_unique<BenchScreens>(m_exports.path(), m_server->assistant()));
    m_app->navigator()->setLeaveQuestion(
        [](QWidget*, Unsent, QString) -> QCoro::Task<bool> { co_return true; });
    m_app->resize(1280, 800);
    m_app->show();
    memory(QStringLiteral("before sign-in"));
    if (!signIn()) {
        std::fprintf(stderr, "felt_speed: could not sign in\n");
        return 2;
    }
    memory(QStringLiteral("home page"));
    exerciseList(Section::History, QStringLiteral("history"), QStringLiteral("lisb"));
    exerciseList(Section::Statement, QStringLiteral("statement"), QStringLiteral("FT 2"));
    exerciseList(Section::Debt, QStringLiteral("debt"), QStringLiteral("FT 1"));
    exerciseList(Section::Request, QStringLiteral("prices"), QStringLiteral("madr"));
    exerciseList(Section::Agenda, QStringLiteral("agenda"), QStringLiteral("porto"));
    exerciseList(Section::Drafts, QStringLiteral("drafts"), QStringLiteral("lis"));
    exerciseList(Section::Confirmed, QStringLiteral("confirmed"), QStringLiteral("lis"));
    assistant();
    memory(QStringLiteral("every section visited, on the assistant"));
    if (wanted(QStringLiteral("history"))) {
        shell()->open(Section::History);
        spinUntil([&] { return page() && ready(page()); }, 120000);
        memory(QStringLiteral("history again"));
    }
    shell()->open(Section::Home);
    spinUntil([&] { return page() && ready(page()); }, 60000);
    spin(500);
    memory(QStringLiteral("left for the home page"));
    report();
    return 0;
}

void Run::report() {
    std::printf("felt_speed: %d transports, %d prices in the stand-in\n", m_options.transports,
                m_options.prices);
    std::printf("\n%-34s %10s  %s\n", "action", "worst gap", "where");
    for (const QString& action : m_turns.order()) {
        const auto& worst = m_turns.worst().at(action);
        std::printf("%-34s %7.1f ms  %s\n", qPrintable(action), double(worst.ns) / 1e6,
                    qPrintable(worst.step));
    }
    std::printf("\n%-46s %11s %11s %11s %11s %7s\n", "end to end", "total", "awaited",
                "server busy", "app", "rows");
    for (const Timed& timed : m_timed) {
        std::printf("%-46s %8.1f ms %8.1f ms %8.1f ms %8.1f ms %7d\n", qPrintable(timed.what),
                    double(timed.totalUs) / 1000, double(timed.awaitedUs) / 1000,
                    double(timed.serverUs) / 1000, double(timed.totalUs - timed.awaitedUs) / 1000,
                    timed.rows);
    }
    std::printf("(awaited: an answer outstanding, seen from the app; app: the rest)\n");
    std::printf("\n%-44s %12s %12s\n", "memory", "resident", "heap in use");
    for (const auto& [when, figures] : m_memory) {
        std::printf("%-44s %8.1f MiB %8.1f MiB\n", qPrintable(when), double(figures.first) / 1024,
                    double(figures.second) / 1024);
    }
    std::printf("%-44s %8.1f MiB\n", "peak resident (of the samples)", double(m_peakRss) / 1024);
    std::fflush(stdout);
}

}  // namespace

}  // namespace carvela::felt

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    carvela::felt::RequestLog::instance().install();
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption transports("transports", "Transports in the stand-in.", "N");
    const QCommandLineOption prices("prices", "Agreed prices in the stand-in.", "N");
    const QCommandLineOption only("only", "The lists to run, by name, comma-separated.", "NAMES");
    parser.addOptions({transports, prices, only});
    parser.process(application);
    carvela::felt::Options options;
    if (parser.isSet(transports)) {
        options.transports = parser.value(transports).toInt();
    }
    if (parser.isSet(prices)) {
        options.prices = parser.value(prices).toInt();
    }
    if (parser.isSet(only)) {
        options.only = parser.value(only).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    carvela::felt::Run run(options);
    return run.run();
}
