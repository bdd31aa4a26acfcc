// Questions and ratings over a real loopback socket: the request on the wire,
// the answer stream in every shape, time and size limits, cancellation.
#include "carvela/build_settings.h"
#include "core/assistant/tessel_service.h"
#include "core/backoffice/http_stream.h"
#include "support/async.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QTest>

// Runs a TesselService against a scripted server in the same process and checks what was sent and
// what the caller got back. A test queues its answers on the server first, then asks or rates
// through a service built with short limits, and reads the recorded requests last. Question tests
// mostly go through one helper that folds progress, answer and error text into a single value, so
// data rows can compare plain strings. Cancellation leaves the service as a different exception
// from other failures, so the tests that expect it await the service directly. The server is
// replaced around every test and data row, which keeps request counts and unused answers from
// leaking between them.
Q_DECLARE_METATYPE(QList<carvela::test::ScriptedAnswer::Piece>)

namespace tst_tessel_stream {

using namespace carvela;
using namespace carvela::test;
using Piece = ScriptedAnswer::Piece;
using namespace std::chrono_literals;

namespace {

// A session the service accepts for both questions and ratings. Tests that need a refused one
// change a single field of it, such as Level from 7 to 9, so the refusal can only come from that
// field.
Session session() {
    return Session({{"User", "42"},
                    {"Empresa", "ATL01"},
                    {"Sessao", "3f2c8a10-5b7e-4c1d-9a2b-0c4d5e6f7a8b"},
                    {"Level", "7"},
                    {"Server", "srv1"},
                    {"Lingua", "PT"},
                    {"Email", "ana@cliente.example"}});
}

// Limits small enough to reach in a test. They are tied to the scripted answers: changing one
// means checking the delays and sizes used in the rows below.
TesselLimits shortLimits() {
    TesselLimits limits;
    // Short, with room for a loaded machine: the late cases wait 3 s or forever.
    limits.head = 4000ms;
    // Half of the 3000 ms pause in the "next line not in time" row, so that row fails on this
    // limit well before the rest of its line arrives.
    limits.line = 1500ms;
    limits.feedback = 1500ms;
    // The size rows need both limits: a 4096-byte unit without a line end passes 64 KiB after 16
    // units, while short progress lines can only run into the 1 MiB total.
    limits.maxLine = 64 * 1024;
    limits.maxBody = 1024 * 1024;
    return limits;
}

// The whole body goes out as one piece without delay, for tests where timing and chunking don't
// matter.
ScriptedAnswer lines(QByteArray body) {
    return ScriptedAnswer::stream({{0, std::move(body)}});
}

// Result of one question. Either answer or failure is filled, while progress keeps what was
// reported before a failure, so a row can expect "A" and an error together.
struct Outcome {
    QStringList progress;
    std::optional<TesselAnswer> answer;
    QString failure;
};

// Turns a TesselException into text so that callers can compare it. No other exception type is
// caught here, so a cancellation would leave this helper instead of looking like an ordinary
// failure.
Outcome ask(TesselService& service, const QString& question = "Quais os próximos?") {
    Outcome out;
    try {
        out.answer = await(service.ask("rapido", question, session(),
                                       [&](const QString& text) { out.progress << text; }));
    } catch (const TesselException& e) {
        out.failure = e.message();
    }
    return out;
}

// Wraps a result in a SOAP answer. The result is pasted in byte for byte: a row chooses between
// real child elements and escaped text, and can even plant a byte that is not UTF-8.
QByteArray feedbackAnswer(const QByteArray& result) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><MobResponse "
           "xmlns=\"x\"><MobResult>" +
           result + "</MobResult></MobResponse></soap:Body></soap:Envelope>";
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestTesselStream : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<LoopbackServer> m_server;

    // Asks the current server for its addresses on each call, so it may only be used between
    // init() and cleanup().
    TesselEndpoints endpoints() const {
        return {m_server->url("/stream"), m_server->url("/service.asmx")};
    }

    // Each call gives a new service with the short limits. Tests that need other limits or
    // endpoints construct TesselService themselves.
    std::unique_ptr<TesselService> service() {
        return std::make_unique<TesselService>(std::shared_ptr<HttpClient>(), shortLimits(),
                                               endpoints());
    }

private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so
    // requestCount() starts from zero every time.
    void init() { m_server = std::make_unique<LoopbackServer>(); }
    void cleanup() { m_server.reset(); }

    void theQuestionOnTheWire() {
        m_server->enqueue(lines("{\"resposta\":\"C\"}\n"));
        auto s = service();
        QCOMPARE(ask(*s).answer->text, QStringLiteral("C"));
        QCOMPARE(m_server->requestCount(), 1);
        const RecordedRequest& r = m_server->lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/stream"));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(r.header("Accept"), QByteArray("application/x-ndjson"));
        QCOMPARE(r.header("x-ai-stream"), QByteArray("1"));
        // A missing header and an empty one compare equal here, so this holds as long as no cookie
        // value is sent.
        QCOMPARE(r.header("Cookie"), QByteArray());
        // The expected bytes come from the service's own builders, so this checks that they reach
        // the wire unchanged, not which fields they contain.
        QCOMPARE(r.body, TesselService::encode(TesselService::questionBody(
                             session(), "Quais os próximos?", "rapido")));
    }

    // Each row gives the pieces as delay in milliseconds and bytes, then the expected progress,
    // answer and failure. An empty string means no answer or no failure.
    void streams_data() {
        QTest::addColumn<QList<Piece>>("pieces");
        QTest::addColumn<QStringList>("progress");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("failure");
        const QString malformed = TesselService::malformedText();
        using P = QList<Piece>;
        QTest::newRow("progress A, B, then C") << P{{0, "{\"fim\":0,\"resposta\":\"A\"}\n"},
                                                    {50, "{\"fim\":0,\"resposta\":\"B\"}\n"},
                                                    {50, "{\"resposta\":\"C\"}\n"}}
                                               << QStringList{"A", "B"} << "C"
                                               << "";
        // Both lines are final, so "one" is replaced by "two" and neither is reported as progress.
        QTest::newRow("second final line wins")
            << P{{0, "{\"fim\":1,\"resposta\":\"one\"}\n{\"fim\":1,\"resposta\":\"two\"}\n"}}
            << QStringList{} << "two"
            << "";
        // Also mixes the three line ends: CRLF, a lone CR and LF. The last line has no line end at
        // all and still counts once the body is over; its fim is a text other than "0", which
        // makes it final.
        QTest::newRow("fim false and \"0\" are progress; empty progress not reported")
            << P{{0,
                  "{\"fim\":false,\"resposta\":\"a\"}\r\n{\"fim\":\"0\",\"resposta\":\"b\"}\r"
                  "{\"fim\":0,\"resposta\":\"\"}\n{\"fim\":0.0,\"resposta\":\"c\"}\n"},
                 {0, "{\"fim\":\"sim\",\"resposta\":\"d\"}"}}
            << QStringList{"a", "b", "c"} << "d"
            << "";
        QTest::newRow("fim null, true, \"1\" are final")
            << P{{0,
                  "{\"fim\":null,\"resposta\":\"x\"}\n{\"fim\":true,\"resposta\":\"y\"}\n"
                  "{\"fim\":\"1\",\"resposta\":\"z\"}\n"}}
            << QStringList{} << "z"
            << "";
        QTest::newRow("blank lines and spaces between lines")
            << P{{0, "\n   \n\r\n{\"resposta\":\"ok\"}\n \t \n"}} << QStringList{} << "ok"
            << "";
        // The pieces join to two lines ending in CRLF. In both, CR and LF arrive separately, so a
        // line end must be recognised across a chunk border.
        QTest::newRow("a line across many small chunks")
            << P{{0, "{\"fim\":0,\"res"}, {10, "posta\":\"p"}, {10, "\"}\r"}, {10, "\n{\"respo"},
                 {10, "sta\":\"fim\""},   {10, "}"},           {10, "\r"},    {10, "\n"}}
            << QStringList{"p"} << "fim"
            << "";
        // Spaces alone don't count as an answer, so the stream is treated as if it had ended
        // without one.
        QTest::newRow("final answer of spaces")
            << P{{0, "{\"resposta\":\"   \"}\n"}} << QStringList{} << "" << malformed;
        // The last progress text is never promoted to the answer: without a final line the
        // question fails, although "A" was already reported.
        QTest::newRow("progress only")
            << P{{0, "{\"fim\":0,\"resposta\":\"A\"}\n"}} << QStringList{"A"} << "" << malformed;
        QTest::newRow("empty body") << P{} << QStringList{} << "" << malformed;
        // Within one line detail takes precedence over resposta. The "A" reported earlier stays
        // reported.
        QTest::newRow("detail fails even with an answer")
            << P{{0,
                  "{\"fim\":0,\"resposta\":\"A\"}\n{\"detail\":\"Sem "
                  "acesso\",\"resposta\":\"x\"}\n"}}
            << QStringList{"A"} << ""
            << "Sem acesso";
        // A detail that isn't a string is shown as its compact JSON text.
        QTest::newRow("detail in text form")
            << P{{0, "{\"detail\":{\"code\":7}}\n"}} << QStringList{} << ""
            << "{\"code\":7}";
        QTest::newRow("detail null is an answer line")
            << P{{0, "{\"detail\":null,\"resposta\":\"ok\"}\n"}} << QStringList{} << "ok"
            << "";
        QTest::newRow("not JSON") << P{{0, "{\"resposta\": \"a\n"}} << QStringList{} << ""
                                  << malformed;
        QTest::newRow("not an object") << P{{0, "[1,2]\n"}} << QStringList{} << "" << malformed;
        // C3 opens a two-byte sequence, but 28 is a plain "(" and can't continue it. The line is
        // refused rather than shown with a replacement character.
        QTest::newRow("invalid UTF-8")
            << P{{0, "{\"resposta\":\"Sa\xC3\x28ldo\"}\n"}} << QStringList{} << "" << malformed;
        // C3 A1 is one letter split over two pieces, so bytes must be joined before they are
        // decoded; decoding piece by piece would spoil it.
        QTest::newRow("UTF-8 split across chunks")
            << P{{0, "{\"resposta\":\"Sa\xC3"}, {10, "\xA1ldo\"}\n"}} << QStringList{} << "Saáldo"
            << "";
        // Here the body ends properly, so the half line is handed on as the last line and fails as
        // JSON. A broken connection gives a different text, see transportFailures.
        QTest::newRow("trailing line cut in the middle")
            << P{{0, "{\"fim\":0,\"resposta\":\"A\"}\n{\"resposta\":\"Resp"}} << QStringList{"A"}
            << "" << malformed;
    }
    void streams() {
        QFETCH(QList<Piece>, pieces);
        QFETCH(QStringList, progress);
        QFETCH(QString, answer);
        QFETCH(QString, failure);
        m_server->enqueue(ScriptedAnswer::stream(pieces));
        auto s = service();
        const Outcome out = ask(*s);
        // Failure is compared first because QCOMPARE leaves the function at the first mismatch,
        // and the error text explains more than a missing answer would.
        QCOMPARE(out.failure, failure);
        QCOMPARE(out.progress, progress);
        // With no answer this compares a null QString with the row's empty one, which Qt treats as
        // equal.
        QCOMPARE(out.answer ? out.answer->text : QString(), answer);
    }

    void transportFailures_data() {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("status 404")
            << ScriptedAnswer::of(404, "application/json", "{\"detail\":1}") << "HTTP 404";
        QTest::newRow("status 502")
            << ScriptedAnswer::of(502, "text/html", "<html/>") << "HTTP 502";
        // 204 passes the status check, and then the missing body counts as a stream without a
        // final line.
        QTest::newRow("status 204, no body")
            << ScriptedAnswer::of(204, "", "") << TesselService::malformedText();
        // The server never sends a status, so this row takes the full head limit of 4 s.
        QTest::newRow("no status in time")
            << ScriptedAnswer::silent() << TesselService::timeoutText();
        QTest::newRow("closed without an answer")
            << ScriptedAnswer::closed() << TesselService::connectionText();
        // The first line arrives complete and the second stops halfway for 3000 ms, twice the line
        // limit.
        ScriptedAnswer stalled = ScriptedAnswer::stream(
            {{0, "{\"fim\":0,\"resposta\":\"A\"}\n{\"res"}, {3000, "posta\":\"B\"}\n"}});
        QTest::newRow("next line not in time") << stalled << TesselService::timeoutText();
        ScriptedAnswer cut = ScriptedAnswer::stream({{0, "{\"fim\":0,\"resposta\":\"A\"}\n{\"re"}});
        cut.cut = true;
        QTest::newRow("connection cut mid-line") << cut << TesselService::connectionText();
        // The first line is a complete, readable answer, yet the missing bytes must turn the whole
        // question into a failure.
        QTest::newRow("body shorter than announced")
            << ScriptedAnswer::truncated("{\"resposta\":\"ok\"}\n{\"resposta\":\"more\"}\n")
            << TesselService::connectionText();
    }
    void transportFailures() {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(QString, failure);
        m_server->enqueue(answer);
        auto s = service();
        QElapsedTimer clock;
        clock.start();
        const Outcome out = ask(*s);
        if (answer.cut) {
            // Qt reports a chunked body cut by the peer's close as a failed
            // connection, or now and then as a body that ended: either way
            // the half line is a failure, never an answer.
            QVERIFY2(out.failure == failure || out.failure == TesselService::malformedText(),
                     qPrintable(out.failure));
            QVERIFY(!out.answer);
        } else {
            QCOMPARE(out.failure, failure);
        }
        QVERIFY(clock.elapsed() < 30000);  // the short limits, not the real 90 s
        QCOMPARE(m_server->requestCount(), 1);
    }

    // The wait is for each next complete line: a long answer whose lines keep
    // coming never times out, however long it takes in all; bytes that keep
    // dripping without ever ending a line do.
    void theLineWaitRestartsOnlyWithACompleteLine() {
        // The steady answer takes 1.8 s with its last line, more than twice this limit, so it only
        // succeeds if the wait starts again after each line.
        TesselLimits limits = shortLimits();
        limits.line = 800ms;
        QList<Piece> steady;
        for (int i = 0; i < 8; ++i) {  // 1.6 s in all, a line every 200 ms
            steady.append({200, "{\"fim\":0,\"resposta\":\"" + QByteArray::number(i) + "\"}\n"});
        }
        steady.append({200, "{\"resposta\":\"done\"}\n"});
        m_server->enqueue(ScriptedAnswer::stream(steady));
        TesselService s(std::shared_ptr<HttpClient>(), limits, endpoints());
        const Outcome steadyOutcome = ask(s);
        QCOMPARE(steadyOutcome.failure, QString());
        QCOMPARE(steadyOutcome.progress.size(), 8);
        QCOMPARE(steadyOutcome.answer->text, QStringLiteral("done"));

        // After line A the limit ends at about 800 ms, when some five drips have arrived. If drips
        // restarted the wait, the question would last the full 3 s.
        QList<Piece> drip{{0, "{\"fim\":0,\"resposta\":\"A\"}\n"}};
        for (int i = 0; i < 20; ++i) {  // 3 s of three bytes every 150 ms, no line end
            drip.append({150, "xyz"});
        }
        drip.append({0, "\n{\"resposta\":\"late\"}\n"});
        m_server->enqueue(ScriptedAnswer::stream(drip));
        QElapsedTimer clock;
        clock.start();
        const Outcome dripped = ask(s);
        QCOMPARE(dripped.failure, TesselService::timeoutText());
        QCOMPARE(dripped.progress, QStringList{"A"});
        // The bound lies under the 3 s of dripping, so passing it shows that the wait ended on the
        // limit and not because the body did.
        QVERIFY2(clock.elapsed() < 2800, qPrintable(QString::number(clock.elapsed())));
    }

    // A question on a closed service or with its stop already pulled fails
    // at once, and nothing reaches the server.
    void aQuestionOnAClosedOrCancelledStreamIsNeverSent_data() {
        QTest::addColumn<bool>("closeService");
        QTest::newRow("service closed") << true;
        QTest::newRow("stop cancelled") << false;
    }
    void aQuestionOnAClosedOrCancelledStreamIsNeverSent() {
        QFETCH(bool, closeService);
        // A fallback serves any request, so a question sent by mistake would get a good answer and
        // show up both in the missing cancellation and in the count.
        m_server->setFallback(lines("{\"resposta\":\"C\"}\n"));
        auto s = service();
        auto stop = std::make_shared<Cancellation>();
        if (closeService) {
            s->close();
        } else {
            stop->cancel();
        }
        bool cancelled = false;
        try {
            await(s->ask("rapido", "q", session(), {}, stop));
        } catch (const CancelledFailure&) {
            cancelled = true;
        }
        QVERIFY(cancelled);
        // Keeps the event loop running so that a request sent late would still be counted.
        QTest::qWait(100);
        QCOMPARE(m_server->requestCount(), 0);
    }

    // Only the stream address is replaced. A refused connection must give the same text as one
    // that drops later.
    void refusedConnection() {
        TesselEndpoints closed = endpoints();
        closed.stream =
            QUrl(QStringLiteral("http://127.0.0.1:%1/stream").arg(LoopbackServer::closedPort()));
        TesselService s(std::shared_ptr<HttpClient>(), shortLimits(), closed);
        QCOMPARE(ask(s).failure, TesselService::connectionText());
    }

    // Session and model are checked before anything is sent, each with its own message. The model
    // must match a known name exactly: "rapido" works, "rapidissimo" doesn't.
    void aSessionThatCannotAskSendsNothing() {
        auto s = service();
        try {
            await(s->ask("rapido", "q", session().with("Level", "9")));
            QFAIL("asked with an unusable Session");
        } catch (const TesselException& e) {
            QCOMPARE(e.message(), TesselService::sessionEnded());
        }
        try {
            await(s->ask("rapidissimo", "q", session()));
            QFAIL("asked with an unknown model");
        } catch (const TesselException& e) {
            QCOMPARE(e.message(), TesselService::invalidModel());
        }
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(), 0);
    }

    // Both rows end in the same text but by different limits. The second unit is 224 bytes, far
    // below the line limit, so it takes 4682 of them to pass the 1 MiB body limit.
    void sizeLimits_data() {
        QTest::addColumn<QByteArray>("unit");  // repeated without end by the server
        QTest::addColumn<QString>("failure");
        QTest::newRow("one endless line") << QByteArray(4096, 'x') << TesselService::tooLargeText();
        QTest::newRow("endless progress lines")
            << QByteArray("{\"fim\":0,\"resposta\":\"" + QByteArray(200, 'p') + "\"}\n")
            << TesselService::tooLargeText();
    }
    void sizeLimits() {
        QFETCH(QByteArray, unit);
        QFETCH(QString, failure);
        ScriptedAnswer endless = ScriptedAnswer::stream({});
        qint64 sent = 0;
        // Called by the server whenever it wants more to send. For the endless line one call
        // yields 16 x 4096 = 65536 bytes, exactly the line limit, so the next byte is already too
        // much.
        endless.generator = [&sent, unit] {
            sent += unit.size() * 16;
            return unit.repeated(16);
        };
        m_server->enqueue(endless);
        // Only the size is under test: a loaded machine must not reach a time limit first.
        TesselLimits limits = shortLimits();
        limits.head = limits.line = 30000ms;
        TesselService s(std::shared_ptr<HttpClient>(), limits, endpoints());
        QString failed;
        try {
            // The helper's own wait of 90 s is longer than the 30 s limits, so the service gets to
            // report its failure first.
            await(s.ask("rapido", "q", session(), [](const QString&) {}), 90000);
        } catch (const TesselException& e) {
            failed = e.message();
        }
        QCOMPARE(failed, failure);
        // The reading stopped and the server was told to stop. How much the
        // in-process server wrote meanwhile depends on the machine's load
        // (the client's own memory is measured by the integration test).
        QVERIFY2(sent < 1024LL * 1024 * 1024, qPrintable(QString::number(sent)));
    }

    void closingMidAnswerCancelsAndNothingArrivesAfterwards() {
        m_server->enqueue(ScriptedAnswer::stream({{0, "{\"fim\":0,\"resposta\":\"A\"}\n"},
                                                  {300, "{\"fim\":0,\"resposta\":\"B\"}\n"},
                                                  {300, "{\"resposta\":\"C\"}\n"}}));
        auto s = service();
        QStringList progress;
        bool cancelled = false;
        bool ended = false;
        auto running = [&]() -> QCoro::Task<void> {
            try {
                auto asking = s->ask("rapido", "q", session(),
                                     [&](const QString& text) { progress << text; });
                co_await std::move(asking);
            } catch (const CancelledFailure&) {
                cancelled = true;
            }
            ended = true;
        }();
        // Waits until A has been delivered, so the service is certainly closed in the middle of an
        // answer and not before it began.
        QTRY_COMPARE(progress, QStringList{"A"});
        s.reset();        // the page went away: the service closes in its destructor
        QVERIFY(!ended);  // never resumed inside the destructor
        // The cancellation reaches the waiting coroutine from the event loop, which this macro
        // keeps running.
        QTRY_VERIFY(ended);
        QVERIFY(cancelled);
        // B and C were due 300 and 600 ms after A. Waiting 800 ms covers both, so a callback that
        // still fired would be seen.
        QTest::qWait(800);
        QCOMPARE(progress, QStringList{"A"});
    }

    void aQuestionGoesOutOnceWhenTheConnectionDrops() {
        // The first answer keeps the connection; the second request finds it closed.
        m_server->enqueue(
            ScriptedAnswer::of(200, "application/x-ndjson", "{\"resposta\":\"1\"}\n"));
        m_server->enqueue(ScriptedAnswer::closed());
        // Would serve a repeated request. A silent second try would then give "again" and a count
        // of 3 instead of the connection failure and 2.
        m_server->setFallback(
            ScriptedAnswer::of(200, "application/x-ndjson", "{\"resposta\":\"again\"}\n"));
        auto s = service();
        QCOMPARE(ask(*s).answer->text, QStringLiteral("1"));
        const Outcome second = ask(*s);
        QTest::qWait(100);
        QCOMPARE(m_server->requestCount(), 2);
        QCOMPARE(second.failure, TesselService::connectionText());
    }

    void feedbackOnTheWire() {
        m_server->enqueue(ScriptedAnswer::xml(feedbackAnswer("OK")));
        auto s = service();
        TesselAnswer answer;
        answer.text = "Resposta";
        answer.requestId = "r7";
        // The blank ideal answer together with a negative rating is what produces the "Not OK"
        // checked at the end.
        await(s->feedback(answer, "  ", false, "Pergunta", session()));
        const RecordedRequest& r = m_server->lastRequest();
        QCOMPARE(r.target, QByteArray("/service.asmx"));
        QCOMPARE(r.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
        QCOMPARE(r.header("SOAPAction"), QByteArray(carvela::build::serviceNamespace) + "Mob");
        const QList<QByteArray> names = r.headerNames();
        // indexOf gives -1 for a missing name, which would pass this comparison; the value checks
        // above rule that out.
        QVERIFY(names.indexOf("Content-Type") < names.indexOf("SOAPAction"));
        // ComId differs from call to call, so it is read out of the body: 7 skips ComId=" and 36
        // is the length of a GUID without braces. The expected envelope is then built with the
        // same identifier.
        const qsizetype at = r.body.indexOf("ComId=\"") + 7;
        const QString comId = QString::fromLatin1(r.body.mid(at, 36));
        QCOMPARE(r.body,
                 TesselService::feedbackEnvelope(
                     TesselService::feedbackParameters(answer, "  ", false, "Pergunta", session()),
                     comId));
        // A fixed text, independent of the builders used for the expected body above.
        QVERIFY(r.body.contains("<Ideal>Not OK</Ideal>"));
    }

    // Rows differ in two ways: the text shown, and whether the caller may conclude that the rating
    // was not stored.
    void feedbackAnswers_data() {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<QString>("failure");  // empty: stored
        // The rating may have been stored all the same: its answer was lost,
        // late or unreadable.
        QTest::addColumn<bool>("unknown");
        QTest::newRow("stored") << ScriptedAnswer::xml(feedbackAnswer("1")) << "" << false;
        QTest::newRow("Error 0 and a result")
            << ScriptedAnswer::xml(feedbackAnswer("<Error>0</Error><Id>5</Id>")) << "" << false;
        // The result is XML escaped as text. It has to be unescaped and parsed again before the
        // Error element inside can be found.
        QTest::newRow("error inside an escaped result")
            << ScriptedAnswer::xml(feedbackAnswer(
                   "&lt;r&gt;&lt;Error&gt;Pergunta inválida&lt;/Error&gt;&lt;/r&gt;"))
            << "Pergunta inválida" << false;
        QTest::newRow("escaped result with Error 0")
            << ScriptedAnswer::xml(
                   feedbackAnswer("&lt;r&gt;&lt;Error&gt;0&lt;/Error&gt;&lt;/r&gt;"))
            << "" << false;
        // Unescapes to two open tags that are never closed. The envelope itself is fine, but its
        // result can't be read, so the outcome stays unknown.
        QTest::newRow("escaped result that is not XML")
            << ScriptedAnswer::xml(feedbackAnswer("&lt;r&gt;&lt;Error&gt;"))
            << TesselService::malformedText() << true;
        // The answer was readable and says nothing was done, so this failure is certain.
        QTest::newRow("empty result") << ScriptedAnswer::xml(feedbackAnswer(""))
                                      << TesselService::notCompletedText() << false;
        // The result's inner text is the identifier itself: not empty, so stored.
        QTest::newRow("nil guid is no error")
            << ScriptedAnswer::xml(
                   feedbackAnswer("<Error>00000000-0000-0000-0000-000000000000</Error>"))
            << "" << false;
        // The status takes precedence over the fault text, so "Boom" isn't shown. A readable fault
        // still settles the outcome, unlike the 503 page below.
        QTest::newRow("fault with status 500")
            << ScriptedAnswer::xml(
                   "<soap:Envelope "
                   "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/"
                   "\"><soap:Body><soap:Fault><faultstring>Boom</faultstring></soap:Fault></"
                   "soap:Body></soap:Envelope>",
                   500)
            << "HTTP 500" << false;
        QTest::newRow("fault with status 200")
            << ScriptedAnswer::xml(
                   "<soap:Envelope "
                   "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/"
                   "\"><soap:Body><soap:Fault><faultstring>Boom</faultstring></soap:Fault></"
                   "soap:Body></soap:Envelope>")
            << "Boom" << false;
        QTest::newRow("not XML") << ScriptedAnswer::xml("<html>") << TesselService::malformedText()
                                 << true;
        QTest::newRow("503 page") << ScriptedAnswer::of(503, "text/html", "<html><p>busy")
                                  << "HTTP 503" << true;
        // FF can't occur in UTF-8, so the answer is unreadable although its markup is complete.
        QTest::newRow("invalid UTF-8") << ScriptedAnswer::xml(feedbackAnswer("\xFF"))
                                       << TesselService::malformedText() << true;
        QTest::newRow("no answer in time")
            << ScriptedAnswer::silent() << TesselService::timeoutText() << true;
        QTest::newRow("closed") << ScriptedAnswer::closed() << TesselService::connectionText()
                                << true;
    }
    void feedbackAnswers() {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(QString, failure);
        QFETCH(bool, unknown);
        m_server->enqueue(answer);
        auto s = service();
        TesselAnswer rated;
        rated.text = "A";
        QString seen;
        try {
            await(s->feedback(rated, "", true, "Q", session()));
        } catch (const TesselException& e) {
            seen = e.message();
            // Only reached on a failure. Stored rows leave seen empty, which matches their empty
            // failure column.
            QCOMPARE(e.outcomeUnknown(), unknown);
        }
        QCOMPARE(seen, failure);
    }
};

// The moc output is included below because a class with Q_OBJECT declared in a .cpp needs its
// generated code in the same translation unit.
CARVELA_TEST_GUILESS_MAIN(TestTesselStream)
}  // namespace tst_tessel_stream
#include "tst_tessel_stream.moc"
