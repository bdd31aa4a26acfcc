/*
 * Drives a watcher that looks at the back office at intervals and turns the differences between
 * two looks into desktop notices. A Script holds the answers, scripted wraps it in the sources the
 * watcher calls, and most tests use a timer fired by hand instead of waiting. A test changes the
 * script between looks and then reads what the fake notifier was shown. The first look after a
 * sign-in only records, so a notice needs a second one. Looks are coroutines: a test either awaits
 * look() or runs the event loop until a signal arrives.
 */
#include "core/backoffice/session.h"
#include "core/notify/notify_settings.h"
#include "core/notify/notify_watcher.h"
#include "core/platform/failure.h"
#include "core/platform/platform.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTest>

namespace tst_notify_watcher {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

namespace {

// Fired by hand; remembers what it was asked.
class ManualTimer final : public WatchTimer {
public:
    void start(std::chrono::milliseconds delay) override {
        // Each delay is kept, not just the last, so a test can count how often the timer was
        // started as well as read the delays.
        delays.append(delay);
        running = true;
    }
    void stop() override { running = false; }
    void fire() {
        // Cleared before the callback, as with a one-shot timer that has run out. The callback may
        // call start again, and clearing afterwards would undo that.
        running = false;
        fired();
    }
    QList<std::chrono::milliseconds> delays;
    bool running = false;
};

// What the back office answers next; a failure text makes the look fail.
struct Script {
    QList<Row> transports;
    QList<Row> requests;
    QList<Row> documents;
    // Read by the transports source alone; the other two answer normally even when it is set.
    QString failure;
    // Counts the calls of the transports source, failed ones included.
    int reads = 0;
    // Two entries for each read, the start and then the end of the period asked for.
    QList<QDate> periods;
};

// Status code and description are separate fields, so a test can change one and leave the other.
Row transport(const QString& agenda, const QString& code, const QString& text) {
    return Row{{"Agenda", agenda},          {"Estado", code},
               {"Estado_Descricao", text},  {"Guia_Transporte", "GT-" + agenda},
               {"Cidade_Origem", "Lisboa"}, {"Cidade_Destino", "Porto"}};
}

// The two flags come in different forms, "1" or "0" for validated and "true" or empty for
// rejected, so the watcher has to understand both.
Row request(const QString& number, bool validated, bool rejected) {
    return Row{{"Pedido", number},
               {"Marcado", "1"},
               {"Validado", validated ? "1" : "0"},
               {"Rejeitado", rejected ? "true" : ""},
               {"Nome_Origem", "Armazém Norte"},
               {"Nome_Destino", "Cliente Sul"}};
}

// The defaults give an ordinary document that is owed. With system or cancelled set, the row is
// one that must not lead to a notice.
Row document(const QString& number, const QString& system = {}, const QString& cancelled = {}) {
    return Row{
        {"Empresa", "1"},       {"Documento", number},         {"Sistema", system},
        {"Anulado", cancelled}, {"Descricao", "FT " + number}, {"Data_Vencimento", "2026-12-31"}};
}

// The three list sources share the script and read it when called, not when the watcher is built.
// What a test writes into it afterwards is therefore the answer of the next look.
WatchSources scripted(std::shared_ptr<Script> script) {
    WatchSources sources;
    // The body has no co_await and a QCoro task starts at once, so it runs to its end within the
    // call.
    sources.transports = [script](Session, QDate start, QDate end) -> QCoro::Task<QList<Row>> {
        ++script->reads;
        script->periods << start << end;
        if (!script->failure.isEmpty()) {
            // Thrown inside a coroutine, so the task keeps the exception and it comes out where
            // the task is awaited.
            throw ServiceFailure(script->failure);
        }
        co_return QList<Row>(script->transports);
    };
    sources.requests = [script](Session) -> QCoro::Task<QList<Row>> {
        co_return QList<Row>(script->requests);
    };
    sources.documents = [script](Session, QDate) -> QCoro::Task<QList<Row>> {
        co_return QList<Row>(script->documents);
    };
    // Captions as the status vocabulary would give them, in the Session's language.
    sources.statusCaption = [](const Session& session, const Row& row) {
        // The prefix shows which language the caption was asked for: code C reads "EN:C" for GB
        // and "PT:C" for anything else.
        const bool english = session.valueOr("Lingua", "PT") == QLatin1String("GB");
        return (english ? QStringLiteral("EN:") : QStringLiteral("PT:")) + row.value("Estado");
    };
    return sources;
}

// The key tells one sign-in from another: the same key with a new language goes on from its
// baseline, another key starts over. Level 7 lets documents be read; the test on finance access
// passes 3 instead.
Session session(const QString& key = "S-1", const QString& level = "7",
                const QString& language = "PT") {
    return Session({{"Sessao", key}, {"Level", level}, {"Lingua", language}});
}

QStringList titles(const QList<DesktopNotice>& notices) {
    QStringList out;
    for (const DesktopNotice& notice : notices) {
        out << notice.title;
    }
    return out;
}

// Holds an answer back until a test emits the signal, so that a look can be caught halfway while
// its watcher changes or is deleted.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

}  // namespace

class TestNotifyWatcher : public QObject {
    Q_OBJECT
private:
    FakePlatform m_fake;

private slots:
    // QtTest calls this before each test and also before each data row, so every row starts by
    // installing the fake platform again.
    void init() { m_fake = FakePlatform::install(); }
    void cleanupTestCase() { Platform::reset(); }

    // Two looks over scripted answers: the second one's changes become notices.
    void changesBetweenTwoLooks_data() {
        // Columns ending in 1 answer the first look, those ending in 2 the second.
        QTest::addColumn<QList<Row>>("transports1");
        QTest::addColumn<QList<Row>>("transports2");
        QTest::addColumn<QList<Row>>("requests1");
        QTest::addColumn<QList<Row>>("requests2");
        QTest::addColumn<QList<Row>>("documents1");
        QTest::addColumn<QList<Row>>("documents2");
        QTest::addColumn<QStringList>("expected");

        const QList<Row> none;
        const QList<Row> planned{transport("4120", "P", "Em planeamento"),
                                 transport("4121", "P", "Em planeamento")};
        QTest::newRow("nothing changed")
            << planned << planned << none << none << none << none << QStringList();
        QTest::newRow("status code changed")
            << planned
            << QList<Row>{transport("4120", "C", "Em curso"),
                          transport("4121", "P", "Em planeamento")}
            << none << none << none << none << QStringList{"Transporte #4120: PT:C"};
        // The change is seen in the description, but the title is made from the code. That is why
        // it still reads P.
        QTest::newRow("only the description changed")
            << planned
            << QList<Row>{transport("4120", "P", "Em planeamento"),
                          transport("4121", "P", "Planeado")}
            << none << none << none << none << QStringList{"Transporte #4121: PT:P"};
        // A transport needs an earlier row with the same number to count as changed, and 4122 has
        // none. Requests differ: a new one that is already validated is told, as a row below
        // shows.
        QTest::newRow("a new transport is no status change")
            << planned << (planned + QList<Row>{transport("4122", "C", "Em curso")}) << none << none
            << none << none << QStringList();
        QTest::newRow("a transport that left the agenda is no change")
            << planned << QList<Row>{planned[0]} << none << none << none << none << QStringList();
        QTest::newRow("validated")
            << none << none << QList<Row>{request("77", false, false), request("78", false, false)}
            << QList<Row>{request("77", true, false), request("78", false, false)} << none << none
            << QStringList{"Pedido #77 validado"};
        // Request 78 comes back with both flags set. Rejection wins, and it gets one notice, not
        // two.
        QTest::newRow("rejected, also when validated at once")
            << none << none << QList<Row>{request("77", false, false), request("78", false, false)}
            << QList<Row>{request("77", false, true), request("78", true, true)} << none << none
            << QStringList{"Pedido #77 rejeitado", "Pedido #78 rejeitado"};
        QTest::newRow("a new request already validated")
            << none << none << QList<Row>{} << QList<Row>{request("79", true, false)} << none
            << none << QStringList{"Pedido #79 validado"};
        QTest::newRow("a validated request stays quiet")
            << none << none << QList<Row>{request("77", true, false)}
            << QList<Row>{request("77", true, false)} << none << none << QStringList();
        // Of the three rows added, 502 alone is told: 0 has the system flag, here written "true",
        // and 503 is cancelled. The row "-1" was there at both looks.
        QTest::newRow("new document owed")
            << none << none << none << none << QList<Row>{document("-1", "1"), document("501")}
            << QList<Row>{document("-1", "1"), document("501"), document("502"),
                          document("0", "true"), document("503", "", "1")}
            << QStringList{"Novo documento em dívida: 502"};
        QTest::newRow("a paid document leaving is no notice")
            << none << none << none << none << QList<Row>{document("501"), document("502")}
            << QList<Row>{document("502")} << QStringList();
        // Five changes give three notices of their own and a summary for the other two.
        QTest::newRow("more than three changes end in one summary")
            << QList<Row>{transport("1", "P", "x"), transport("2", "P", "x"),
                          transport("3", "P", "x"), transport("4", "P", "x"),
                          transport("5", "P", "x")}
            << QList<Row>{transport("1", "F", "x"), transport("2", "F", "x"),
                          transport("3", "F", "x"), transport("4", "F", "x"),
                          transport("5", "F", "x")}
            << none << none << none << none
            << QStringList{"Transporte #1: PT:F", "Transporte #2: PT:F", "Transporte #3: PT:F",
                           "Mais 2 alterações"};
    }

    void changesBetweenTwoLooks() {
        QFETCH(QList<Row>, transports1);
        QFETCH(QList<Row>, transports2);
        QFETCH(QList<Row>, requests1);
        QFETCH(QList<Row>, requests2);
        QFETCH(QList<Row>, documents1);
        QFETCH(QList<Row>, documents2);
        QFETCH(QStringList, expected);

        auto script = std::make_shared<Script>();
        NotifyWatcher watcher(session(), scripted(script), std::make_unique<ManualTimer>());
        *script = {transports1, requests1, documents1, {}, 0, {}};
        await(watcher.look());
        QVERIFY(watcher.primed());
        // The first look only records.
        QVERIFY(m_fake.notifier->shown.isEmpty());

        script->transports = transports2;
        script->requests = requests2;
        script->documents = documents2;
        // Made after the first look, so the count of one below belongs to the second.
        QSignalSpy looked(&watcher, &NotifyWatcher::looked);
        await(watcher.look());
        QCOMPARE(titles(m_fake.notifier->shown), expected);
        QCOMPARE(looked.size(), 1);
    }

    void aNoticeNamesRouteGuideAndTarget() {
        auto script = std::make_shared<Script>();
        script->transports = {transport("4120", "P", "Em planeamento")};
        script->requests = {request("77", false, false)};
        script->documents = {document("501")};
        NotifyWatcher watcher(session(), scripted(script), std::make_unique<ManualTimer>());
        await(watcher.look());
        script->transports = {transport("4120", "C", "Em curso")};
        script->requests = {request("77", true, false)};
        script->documents = {document("501"), document("502")};
        // The language follows the Session, also when it changes between looks.
        watcher.setSession(session("S-1", "7", "GB"));
        await(watcher.look());

        const auto& shown = m_fake.notifier->shown;
        // Transports come first, then requests, then documents; the indexes below rely on that
        // order.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].title, QStringLiteral("Transport #4120: EN:C"));
        QCOMPARE(shown[0].body, QStringLiteral("Lisboa → Porto · Guide GT-4120"));
        QCOMPARE(shown[0].target, QStringLiteral("transport:4120"));
        QCOMPARE(shown[1].title, QStringLiteral("Request #77 validated"));
        QCOMPARE(shown[1].body, QStringLiteral("Armazém Norte → Cliente Sul"));
        QCOMPARE(shown[1].target, QStringLiteral("request:77"));
        QCOMPARE(shown[2].title, QStringLiteral("New document owed: 502"));
        QCOMPARE(shown[2].body, QStringLiteral("FT 502 · Due 2026-12-31"));

        // A notice carries its target as text, so what the watcher wrote must read back into the
        // same kind and id.
        const auto target = parseWatchTarget(shown[0].target);
        QVERIFY(target);
        QCOMPARE(target->kind, WatchTarget::Kind::Transport);
        QCOMPARE(target->id, QStringLiteral("4120"));
        // Only targets this app makes lead anywhere.
        QVERIFY(!parseWatchTarget("transport:41 20"));
        QVERIFY(!parseWatchTarget("transport:../x"));
        QVERIFY(!parseWatchTarget("file:/etc/passwd"));
    }

    void documentsOnlyForFinanceAccess() {
        auto script = std::make_shared<Script>();
        int documentReads = 0;
        WatchSources sources = scripted(script);
        // Taken out before the member is replaced, so the counting wrapper can pass the call on to
        // the scripted source.
        auto inner = sources.documents;
        sources.documents = [&documentReads, inner](Session s, QDate d) {
            ++documentReads;
            return inner(std::move(s), d);
        };
        NotifyWatcher watcher(session("S-2", "3"), sources, std::make_unique<ManualTimer>());
        await(watcher.look());
        // Two looks, as neither the one that records nor the one that compares may ask for
        // documents.
        await(watcher.look());
        QCOMPARE(documentReads, 0);
    }

    // A failing back office pauses the watch, longer each time; the next good
    // answer resumes at the interval and still reports what changed meanwhile.
    void failingBackOfficePauses() {
        auto script = std::make_shared<Script>();
        script->transports = {transport("4120", "P", "Em planeamento")};
        auto timer = std::make_unique<ManualTimer>();
        // The watcher takes ownership of the timer in the move, so the plain pointer has to be
        // fetched before it and is valid only while the watcher lives.
        ManualTimer* clock = timer.get();
        NotifyWatcher watcher(session(), scripted(script), std::move(timer),
                              [] { return QDate(2026, 3, 31); });
        watcher.setInterval(5);
        // Setting an interval before any look asks for the first one at once, with no delay.
        QCOMPARE(clock->delays, QList<std::chrono::milliseconds>{0ms});

        QSignalSpy looked(&watcher, &NotifyWatcher::looked);
        QSignalSpy failed(&watcher, &NotifyWatcher::lookFailed);
        clock->fire();
        // The look is started by the timer and not awaited here, so the test runs the event loop
        // until the signal has come.
        QTRY_COMPARE(looked.size(), 1);
        // The agenda around today: last month to the end of the next.
        QCOMPARE(script->periods, (QList<QDate>{QDate(2026, 2, 1), QDate(2026, 4, 30)}));
        QCOMPARE(clock->delays.last(), std::chrono::milliseconds(5min));

        script->failure = QStringLiteral("Não foi possível contactar o servidor.");
        // Each failure doubles the pause, starting from the interval of 5 minutes: 10, 20, 40. The
        // next would be 80 and is held at 60, where it stays.
        const QList<std::chrono::milliseconds> pauses{10min, 20min, 40min, 60min, 60min};
        for (qsizetype i = 0; i < pauses.size(); ++i) {
            clock->fire();
            QTRY_COMPARE(failed.size(), int(i + 1));
            QCOMPARE(clock->delays.last(), pauses[i]);
        }
        QCOMPARE(watcher.failures(), 5);
        QVERIFY(m_fake.notifier->shown.isEmpty());

        script->failure.clear();
        // The change is made while the watch is pausing. It is still told, because the failed
        // looks left the baseline with status P in place.
        script->transports = {transport("4120", "C", "Em curso")};
        clock->fire();
        QTRY_COMPARE(looked.size(), 2);
        QCOMPARE(watcher.failures(), 0);
        QCOMPARE(clock->delays.last(), std::chrono::milliseconds(5min));
        QCOMPARE(titles(m_fake.notifier->shown), QStringList{"Transporte #4120: PT:C"});
    }

    // A laptop that wakes with its clock set back or forward: the watch keeps
    // its pace (one look per interval, never a burst of looks), tells nothing
    // twice, and what changed while the clock showed another day is told
    // once the day is back.
    void aClockThatJumpsKeepsThePaceAndTellsEachChangeOnce() {
        // The date is what the sources below filter by; the watcher sees only the row.
        struct Dated {
            QDate date;
            Row row;
        };
        QList<Dated> transports{{QDate(2026, 12, 10), transport("4120", "P", "x")},
                                {QDate(2026, 12, 20), transport("4121", "P", "x")}};
        const QList<Dated> documents{{QDate(2026, 12, 1), document("501")},
                                     {QDate(2026, 12, 12), document("502")}};
        // The back office answers for the period asked, as the real one does.
        WatchSources sources;
        // Captured by reference, because the test changes a row in the list between two looks.
        sources.transports = [&transports](Session, QDate start,
                                           QDate end) -> QCoro::Task<QList<Row>> {
            QList<Row> rows;
            for (const Dated& t : transports) {
                if (t.date >= start && t.date <= end) {
                    rows << t.row;
                }
            }
            co_return rows;
        };
        sources.requests = [](Session) -> QCoro::Task<QList<Row>> { co_return QList<Row>(); };
        sources.documents = [&documents](Session, QDate day) -> QCoro::Task<QList<Row>> {
            QList<Row> rows;
            for (const Dated& d : documents) {
                // Documents up to the day asked for. On an earlier day the list is shorter, and
                // when the day comes back the same documents must not pass for new ones.
                if (d.date <= day) {
                    rows << d.row;
                }
            }
            co_return rows;
        };
        QDate today(2026, 12, 15);
        auto timer = std::make_unique<ManualTimer>();
        ManualTimer* clock = timer.get();
        // The watcher asks this function for the day, so assigning to today is what moves its
        // clock.
        NotifyWatcher watcher(session(), sources, std::move(timer), [&today] { return today; });
        watcher.setInterval(5);
        QSignalSpy looked(&watcher, &NotifyWatcher::looked);
        const auto lookOn = [&](QDate day) {
            today = day;
            // Counted before the timer fires, because the look itself starts the timer again.
            const qsizetype starts = clock->delays.size();
            clock->fire();
            QTRY_VERIFY(!looked.isEmpty());
            // Emptied so that the wait in the next call answers to its own look and not to this
            // one.
            looked.clear();
            // One start of the timer per look, at the interval.
            QCOMPARE(clock->delays.size(), starts + 1);
            QCOMPARE(clock->delays.last(), std::chrono::milliseconds(5min));
        };
        lookOn(QDate(2026, 12, 15));  // records
        // The period asked for is August to October 2026, which holds neither December transport,
        // and no document is dated by then. The watcher gets empty lists but must not forget what
        // it knew.
        lookOn(QDate(2026, 9, 1));    // set back: neither the transports nor the documents
        transports[0].row = transport("4120", "C", "x");
        // The period is now November 2027 to January 2028, so the change of 4120 stays out of
        // sight.
        lookOn(QDate(2027, 12, 15));  // set forward a year
        // Transport 4120 is back with status C and is compared with the P recorded at the first
        // look. This is where the single notice comes from.
        lookOn(QDate(2026, 12, 15));  // right again
        // The same day again: the change just told is now part of the baseline and must not be
        // told twice.
        lookOn(QDate(2026, 12, 15));
        // No status caption source is set in this test, so the title shows the description "x"
        // instead of a caption such as "PT:C".
        QCOMPARE(titles(m_fake.notifier->shown), QStringList{"Transporte #4120: x"});
    }

    // A laptop that sleeps past a look: the time asleep counts, so the look
    // that was due runs soon after the wake, once, and the pace goes on from
    // there. The clock stands for one that counts suspend; the machine's own
    // wait between checks is short here.
    void aLookDueDuringASleepRunsSoonAfterTheWake() {
        auto script = std::make_shared<Script>();
        script->transports = {transport("4120", "P", "x")};
        std::chrono::milliseconds now = 1000h;
        // The first argument is the clock to read, the second the wait between two checks of it.
        // At 10 ms, the pauses of 100 ms below leave time for several checks.
        auto timer = std::make_unique<WakeAwareTimer>([&now] { return now; }, 10ms);
        WakeAwareTimer* clock = timer.get();
        NotifyWatcher watcher(session(), scripted(script), std::move(timer));
        QSignalSpy looked(&watcher, &NotifyWatcher::looked);
        watcher.setInterval(5);
        QTRY_COMPARE(looked.size(), 1);  // the first look records
        QVERIFY(clock->isActive());
        QCOMPARE(watcher.scheduledDelay(), std::chrono::milliseconds(5min));

        now += 4min;  // awake, not yet due
        // A look that must not happen gives no signal to wait for, so the test lets some real time
        // pass and counts again.
        QTest::qWait(100);
        QCOMPARE(looked.size(), 1);

        script->transports = {transport("4120", "C", "x")};
        now += 3h;  // asleep for hours: one look, not one for each interval missed
        QTRY_COMPARE(looked.size(), 2);
        QTest::qWait(100);
        QCOMPARE(looked.size(), 2);
        QCOMPARE(script->reads, 2);
        QCOMPARE(titles(m_fake.notifier->shown), QStringList{"Transporte #4120: PT:C"});

        now += 5min - 1ms;  // the next one an interval after the wake's
        QTest::qWait(100);
        QCOMPARE(looked.size(), 2);
        // Now exactly 5 minutes after the look at the wake. Reaching the due time is enough; it
        // need not be passed.
        now += 1ms;
        QTRY_COMPARE(looked.size(), 3);

        // Off: a sleep brings no look.
        watcher.setInterval(notify_interval::off);
        QVERIFY(!clock->isActive());
        now += 10h;
        QTest::qWait(100);
        QCOMPARE(looked.size(), 3);
    }

    // The boot clock moves on with the machine and never back.
    void theBootClockMovesOn() {
        const std::chrono::milliseconds before = WakeAwareTimer::bootClock();
        QTest::qWait(50);
        const std::chrono::milliseconds after = WakeAwareTimer::bootClock();
        // The lower bound leaves room for a coarse clock, the upper one for a slow machine. A
        // wrong unit would still show: 50 ms counted in microseconds would read as about 50 s.
        QVERIFY(after - before >= 40ms);
        QVERIFY(after - before < 10s);
    }

    void intervalAndSignIns() {
        auto script = std::make_shared<Script>();
        script->transports = {transport("4120", "P", "x")};
        auto timer = std::make_unique<ManualTimer>();
        ManualTimer* clock = timer.get();
        NotifyWatcher watcher(session("S-1"), scripted(script), std::move(timer));
        // Off until told; never more often than once a minute.
        QVERIFY(!clock->running);
        // A negative number is raised to the minimum of one minute and does not switch the watch
        // off.
        watcher.setInterval(-4);
        QCOMPARE(watcher.interval(), 1);
        QVERIFY(clock->running);
        await(watcher.look());
        QCOMPARE(clock->delays.last(), std::chrono::milliseconds(1min));
        watcher.setInterval(notify_interval::off);
        QVERIFY(!clock->running);
        // A look has already recorded a baseline, so switching on again waits a full interval
        // instead of looking at once.
        watcher.setInterval(15);
        QCOMPARE(clock->delays.last(), std::chrono::milliseconds(15min));

        // Another sign-in starts over: its first look records again.
        watcher.setSession(session("S-9"));
        QVERIFY(!watcher.primed());
        QCOMPARE(clock->delays.last(), 0ms);
        // The status goes from P to F, but across two sign-ins. The baseline of S-1 must not serve
        // S-9, so nothing is told.
        script->transports = {transport("4120", "F", "x")};
        await(watcher.look());
        QVERIFY(m_fake.notifier->shown.isEmpty());
    }

    void theIntervalIsStored() {
        // With nothing stored yet, the standard interval is the answer.
        QCOMPARE(notify_interval::stored(), notify_interval::standard);
        await(notify_interval::store(0));
        // Zero is kept as it is, unlike the negative number below, which becomes 1.
        QCOMPARE(notify_interval::stored(), 0);
        await(notify_interval::store(-7));
        // Reads the raw setting, which shows that the value was corrected when it was stored and
        // not just when read back.
        QCOMPARE(m_fake.settings->values.value("notifyInterval").toInt(), 1);
        m_fake.settings->values.insert("notifyInterval", "soon");
        // A stored text that is no number counts as nothing stored.
        QCOMPARE(notify_interval::stored(), notify_interval::standard);
    }

    // Waits at the gate and sets the flag once past it, so a test can tell an answer that was
    // given from one still held. Gate and flag belong to the test and must outlive the coroutine.
    static QCoro::Task<QList<Row>> heldTransports(Gate* gate, bool* answered) {
        co_await qCoro(gate, &Gate::opened);
        *answered = true;
        co_return QList<Row>{transport("1", "F", "x")};
    }

    // A look still running when its watcher goes changes nothing.
    void aLateAnswerChangesNothing() {
        auto script = std::make_shared<Script>();
        WatchSources sources = scripted(script);
        Gate gate;
        bool answered = false;
        // The coroutine gets what it needs as parameters, kept in its frame:
        // the lambda, and its captures, go with the watcher.
        sources.transports = [&gate, &answered](Session, QDate, QDate) {
            return heldTransports(&gate, &answered);
        };
        // Made with new so that the test can choose the moment the watcher goes.
        auto* watcher = new NotifyWatcher(session(), sources, std::make_unique<ManualTimer>());
        // The look starts at once and stops at the gate, so the watcher is deleted in the middle
        // of it.
        auto running = watcher->look();
        delete watcher;
        emit gate.opened();
        QTRY_VERIFY(answered);
        // The flag is set just before the answer is returned. One more turn of the event loop lets
        // anything still waiting for that answer run before the check.
        QCoreApplication::processEvents();
        QVERIFY(m_fake.notifier->shown.isEmpty());
    }

    // A look that began for the previous customer ends after another signed
    // in: it takes no baseline and shows nothing, so the next customer's first
    // look records only, and their own changes are told.
    void aLookFromThePreviousSignInChangesNothing() {
        auto script = std::make_shared<Script>();
        script->transports = {transport("1", "P", "x")};
        WatchSources sources = scripted(script);
        Gate gate;
        bool answered = false;
        bool hold = false;
        auto plain = sources.transports;
        // The flag hold is read at each call, so one watcher can get a plain answer first and a
        // held one later.
        sources.transports = [&, plain](Session who, QDate start, QDate end) {
            return hold ? heldTransports(&gate, &answered) : plain(who, start, end);
        };
        NotifyWatcher watcher(session("S-1"), sources, std::make_unique<ManualTimer>());
        await(watcher.look());
        QVERIFY(watcher.primed());

        hold = true;
        auto running = watcher.look();
        // The sign-in changes while the look is held at the gate; the order of these three lines
        // is what the test is about.
        watcher.setSession(session("S-9"));
        emit gate.opened();  // the previous customer's transport "1", now finished
        QTRY_VERIFY(answered);
        QCoreApplication::processEvents();
        // Had the late answer been taken as the baseline, the watcher would be primed, and the new
        // customer's first look would be compared with another customer's transports.
        QVERIFY(!watcher.primed());
        QVERIFY(m_fake.notifier->shown.isEmpty());

        hold = false;
        script->transports = {transport("2", "P", "x")};
        await(watcher.look());
        QVERIFY(watcher.primed());
        QVERIFY(m_fake.notifier->shown.isEmpty());
        // The change from P to C is told, so dropping the late answer did not leave the watcher
        // stuck.
        script->transports = {transport("2", "C", "x")};
        await(watcher.look());
        QCOMPARE(titles(m_fake.notifier->shown), QStringList{"Transporte #2: PT:C"});
    }

    // Notices are cut to a line or two: at their limit exactly, the last
    // character the ellipsis; a text at the limit stays whole.
    void longNoticesEndAtTheirLimits() {
        // Calls watchNotice directly, without a watcher or a timer. The status goes into the title
        // and the city into the body, so each length can be set on its own.
        const auto noticeFor = [](const QString& status, const QString& city) {
            Row row = transport("4120", "C", "x");
            row.set("Cidade_Origem", city);
            WatchEvent event;
            event.kind = WatchEvent::Kind::TransportStatus;
            event.id = "4120";
            event.row = row;
            return watchNotice(event, "GB", [&status](const Row&) { return status; });
        };
        // Both texts are far over their limits, which are 120 characters for the title and 400 for
        // the body, ellipsis included.
        const WatchNotice cut = noticeFor(QString(300, 's'), QString(900, 'c'));
        QCOMPARE(cut.title.size(), 120);
        QVERIFY(cut.title.endsWith(QChar(0x2026)));
        QVERIFY(cut.title.startsWith("Transport #4120: sss"));
        QCOMPARE(cut.body.size(), 400);
        QVERIFY(cut.body.endsWith(QString(QChar('c')) + QChar(0x2026)));

        const QString prefix = "Transport #4120: ";
        // The prefix has 17 characters, so 103 more make exactly 120, the longest title that is
        // not cut.
        const WatchNotice whole = noticeFor(QString(120 - prefix.size(), 's'), "Lisboa");
        QCOMPARE(whole.title.size(), 120);
        QVERIFY(whole.title.endsWith('s'));
    }
};

// The notifier is a fake and nothing here draws a window, so no GUI application is needed.
CARVELA_TEST_GUILESS_MAIN(TestNotifyWatcher)
}  // namespace tst_notify_watcher
#include "tst_notify_watcher.moc"
