/*
 * Drives CustomerSoap over loopback connections and checks both directions: the bytes and headers
 * it posts, and the document or failure it makes of the answer. A test scripts m_server, with
 * enqueue for a single answer or setFallback for those that follow, and then awaits call(). Bodies
 * from manyRows, cut up by inPieces, take the path that parses while bytes arrive; StreamedReading
 * and decodeBody are also tested directly. m_limit and the endpoint must be set before call(),
 * because the request takes them as it starts.
 */
#include "carvela/build_settings.h"
#include "core/backoffice/soap_client.h"
#include "core/backoffice/streamed_reading.h"
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "support/answers.h"
#include "support/async.h"
#include "support/client_limit.h"
#include "support/fake_platform.h"
#include "support/loopback_backoffice.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QNetworkReply>
#include <QTest>
#include <memory>

namespace tst_soap_client {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

namespace {

// Neither a SOAP envelope nor an Error element is needed for a call to succeed; well-formed XML
// will do.
const QByteArray kOk = "<?xml version=\"1.0\"?><r><Ok>1</Ok></r>";

// Rows enough that the answer is read while it arrives.
QByteArray manyRows() {
    QByteArray rows;
    // Stops at the first row that reaches 600 KiB. A row takes 53 to 57 bytes depending on its
    // number, which gives about 11,000 rows. The é is two bytes in UTF-8, so a cut between pieces
    // can fall inside a character.
    for (int i = 0; rows.size() < 600 * 1024; ++i) {
        rows += "<Linha>" + QByteArray::number(i) + "</Linha><Descricao>Carga é geral</Descricao>";
    }
    return rows;
}

// The body sent as a chunked stream of pieces with pauses between them.
ScriptedAnswer inPieces(const QByteArray& body, int pieces = 5, bool cut = false) {
    QList<ScriptedAnswer::Piece> list;
    // The + 1 keeps the count of pieces within the number asked for and the step above zero,
    // without which the loop would not advance on a short body. With 10 bytes and 5 pieces the
    // step is 3, giving pieces of 3, 3, 3 and 1.
    const qsizetype size = body.size() / pieces + 1;
    for (qsizetype at = 0; at < body.size(); at += size) {
        list.append({20, body.mid(at, size)});
    }
    ScriptedAnswer answer = ScriptedAnswer::stream(list, "text/xml; charset=utf-8");
    // A cut stream breaks off the connection, which is a ConnectionFailure. A body that is merely
    // incomplete but properly ended is a ServiceFailure instead.
    answer.cut = cut;
    return answer;
}

}  // namespace

class TestSoapClient : public QObject {
    Q_OBJECT
private:
    // Built with kOk as its fallback, so a call for which nothing was queued succeeds.
    std::unique_ptr<LoopbackBackoffice> m_server;
    // Sent as the session by call(). One row of failures_data echoes it in an Error element, so
    // the two have to be the same key.
    const QString kSession = QStringLiteral("6f1c2b3a-0d4e-4f5a-9b8c-7d6e5f4a3b2c");

    // The limit of the answers that call() waits for.
    std::chrono::milliseconds m_limit = 10s;

    // Builds a new client for each call, with the limit m_limit holds at that moment; changing it
    // later does not affect a task already made. The CustomerSoap is a temporary, gone before the
    // caller awaits the task.
    QCoro::Task<XmlDocument> call(const QString& action = QStringLiteral("Trans.Client.Files"),
                                  SoapParameters parameters = {}) {
        return CustomerSoap({.client = clientWithLimit(m_limit)})
            .call(action, std::move(parameters), kSession);
    }

private slots:
    void init() {
        m_server = std::make_unique<LoopbackBackoffice>(ScriptedAnswer::xml(kOk));
        // One test object serves the whole run, so a limit shortened by one test would otherwise
        // carry over to the next.
        m_limit = 10s;
    }
    void cleanup() { m_server.reset(); }

    void envelopeIsPostedByteForByte() {
        // The fixed clock makes the ComId predictable; without it the envelope could not be
        // compared byte for byte.
        const CustomerSoap fixedClock({.clock = [] { return qint64(1710000000123456); }});
        await(fixedClock.call(QStringLiteral("Trans.Client.History"),
                              {{QStringLiteral("Language"), QStringLiteral("PT")},
                               {QStringLiteral("Data_Inicio"), QStringLiteral("a<b&c>d")},
                               {QStringLiteral("Nota"), QStringLiteral("linha\nnova é")}},
                              QStringLiteral("s&1")));
        // Pins the line breaks as well as the escaping: < and & are replaced, a lone > and the
        // line feed in a value stay, and é goes out as the two bytes C3 A9.
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
            "<soap:Body><Mob xmlns=\"" +
            QByteArray(build::serviceNamespace) +
            "\">\n"
            "<Session>s&amp;1</Session><job><xml xmlns=\"\" ComId=\"carvela-1710000000123456\">\n"
            "<Action>Trans.Client.History</Action><Language>PT</Language>"
            "<Data_Inicio>a&lt;b&amp;c>d</Data_Inicio><Nota>linha\nnova \xC3\xA9</Nota>"
            "</xml></job>\n"
            "</Mob></soap:Body></soap:Envelope>";
        QCOMPARE(m_server->requestCount(), 1);
        const RecordedRequest& request = m_server->lastRequest();
        QCOMPARE(request.body, expected);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/service.asmx"));
    }

    // A call without a session sends the nil key rather than an empty element, and without
    // parameters nothing stands between Action and the closing tag.
    void withoutSessionTheNilKeyIsSent() {
        await(CustomerSoap().call(QStringLiteral("Entity.User.Login")));
        QVERIFY(m_server->lastRequest().body.contains(
            "<Session>00000000-0000-0000-0000-000000000000</Session>"));
        QVERIFY(m_server->lastRequest().body.contains("<Action>Entity.User.Login</Action></xml>"));
    }

    void aContextPostsToItsOwnEndpointWithItsClock() {
        // Points the shared endpoint elsewhere, so the request can reach m_server only through the
        // address in the context.
        ApiEndpoint::current().set(QUrl(QStringLiteral("http://127.0.0.1:9/service.asmx")));
        const CustomerSoap soap({.endpoint = m_server->url(), .clock = [] { return qint64(42); }});
        await(soap.call(QStringLiteral("Trans.Client.Files")));
        QCOMPARE(m_server->requestCount(), 1);
        QVERIFY(m_server->lastRequest().body.contains("ComId=\"carvela-42\""));
    }

    void timestampIsMicrosecondsSinceTheEpoch() {
        const qint64 before = QDateTime::currentMSecsSinceEpoch() * 1000;
        await(call());
        // The clock read here drops the microseconds, so the extra 1000 covers a stamp from the
        // same millisecond. If the stamp is 1700400 and this clock reads 1700 ms, the bound is
        // 1701000 instead of 1700000, which would be too low.
        const qint64 after = QDateTime::currentMSecsSinceEpoch() * 1000 + 1000;
        const QByteArray body = m_server->lastRequest().body;
        // 15 is the length of ComId="carvela- including the quote, so the number starts there and
        // runs to the next quote.
        const qsizetype at = body.indexOf("ComId=\"carvela-") + 15;
        // Text that is not a number converts to 0 and fails the lower bound.
        const qint64 stamp = body.mid(at, body.indexOf('"', at) - at).toLongLong();
        QVERIFY2(stamp >= before && stamp <= after, body.constData());
    }

    void escaping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        QTest::newRow("markup") << "a<b&c>d"
                                << "a&lt;b&amp;c>d";
        // XML does not allow ]]> in text, so the > that completes it is escaped while others stay.
        // In y]]]> the last two brackets are the ones that count, and the first is simply text.
        QTest::newRow("cdata end") << "x]]>y]]]>"
                                   << "x]]&gt;y]]]&gt;";
        // The sequence at the very start, where a scan that looks back two characters has the
        // least room.
        QTest::newRow("cdata end first") << "]]>x"
                                         << "]]&gt;x";
        // Control characters go out as hexadecimal references without leading zeros: U+0007
        // becomes &#x7;.
        QTest::newRow("bell") << QStringLiteral("a\u0007b") << "a&#x7;b";
        QTest::newRow("escape, upper-case hex") << QStringLiteral("\u001B") << "&#x1B;";
        QTest::newRow("vertical tab, form feed") << QStringLiteral("\u000B\u000C") << "&#xB;&#xC;";
        // Takes both ends of the range U+007F to U+009F and the two neighbours of U+0085, the
        // exception tested in the next row.
        QTest::newRow("delete and C1")
            << QStringLiteral("\u007F\u0084\u0086\u009F") << "&#x7F;&#x84;&#x86;&#x9F;";
        QTest::newRow("next line is kept") << QStringLiteral("\u0085") << QStringLiteral("\u0085");
        // The three control characters below U+0020 that XML allows as they are.
        QTest::newRow("tab, line feed, return")
            << QStringLiteral("\t\n\r") << QStringLiteral("\t\n\r");
        QTest::newRow("quotes and lone >") << "\"'>"
                                           << "\"'>";
        QTest::newRow("non-ASCII") << QStringLiteral("São €") << QStringLiteral("São €");
    }
    void escaping() {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        QCOMPARE(CustomerSoap::escape(text), sent);
    }

    void exactlyTheTwoHeadersAndNoCookies() {
        // The lambda runs at once and only the first answer carries the cookie. If the client
        // stored it, the second request would have a Cookie header, which is not in the list
        // below.
        m_server->enqueue([] {
            auto a = ScriptedAnswer::xml(kOk);
            a.headers = {{"Set-Cookie", "track=1; Path=/"}};
            return a;
        }());
        await(call());
        await(call());
        QCOMPARE(m_server->requestCount(), 2);
        for (const RecordedRequest& request : m_server->requests()) {
            QCOMPARE(request.header("SOAPAction"),
                     QByteArray(build::serviceNamespace) + QByteArray("Mob"));
            QCOMPARE(request.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
            QCOMPARE(request.header("Content-Length").toLongLong(), request.body.size());
            // Besides those two, only what HTTP itself and the client library add.
            const QList<QByteArray> transport = {"host",       "content-length",  "connection",
                                                 "user-agent", "accept-encoding", "accept-language",
                                                 "soapaction", "content-type"};
            for (const QByteArray& name : request.headerNames()) {
                QVERIFY2(transport.contains(name.toLower()), name.constData());
            }
            // The comparison is case-sensitive, so this pins the spelling of the name as well as
            // its single appearance.
            QCOMPARE(request.headerNames().count("SOAPAction"), 1);
        }
    }

    // Together the rows fix an order of precedence: a body that cannot be read comes first, then
    // the text of a fault, then the HTTP status, then the Error elements. An empty message stands
    // for a call that succeeds.
    void failures_data() {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<QString>("message");  // "" for success

        const QString invalid = QStringLiteral("O serviço não devolveu uma resposta válida.");
        QTest::newRow("plain answer")
            << ScriptedAnswer::xml(soapAnswer("<Pedido>4</Pedido>")) << "";
        // The text of the fault is preferred to the status, so the user reads the reason and not
        // the number 500.
        QTest::newRow("500 with a fault")
            << ScriptedAnswer::xml(soapFault("Sessão expirada"), 500) << "Sessão expirada";
        QTest::newRow("fault with status 200")
            << ScriptedAnswer::xml(soapFault("Falhou")) << "Falhou";
        // The unclosed p and br make this page malformed XML, so it is reported as an invalid
        // answer and its 503 is not mentioned. The well-formed 404 below does get its number into
        // the message.
        QTest::newRow("503 with an HTML page")
            << ScriptedAnswer::of(503, "text/html", "<html><body><p>Down<br></body></html>")
            << invalid;
        // A fault that holds nothing but blanks counts as having no text, and the message falls
        // back to the status.
        QTest::newRow("500, well-formed, empty fault")
            << ScriptedAnswer::xml(soapFault("  "), 500)
            << QStringLiteral("Não foi possível contactar o serviço (500).");
        QTest::newRow("404 with XML")
            << ScriptedAnswer::xml("<r/>", 404)
            << QStringLiteral("Não foi possível contactar o serviço (404).");
        QTest::newRow("redirect is not followed")
            << ScriptedAnswer::xml("<r/>", 302)
            << QStringLiteral("Não foi possível contactar o serviço (302).");
        QTest::newRow("not XML") << ScriptedAnswer::xml("Service Unavailable") << invalid;
        QTest::newRow("empty body") << ScriptedAnswer::xml("") << invalid;
        // C3 opens a two-byte sequence, but 28 is not a byte that can continue one.
        QTest::newRow("bad UTF-8") << ScriptedAnswer::xml("<r>\xC3\x28</r>") << invalid;
        QTest::newRow("unknown charset")
            << ScriptedAnswer::of(200, "text/xml; charset=x-nothing", "<r/>") << invalid;
        QTest::newRow("Error 0") << ScriptedAnswer::xml(soapAnswer("<Error>0</Error>")) << "";
        QTest::newRow("Error blank")
            << ScriptedAnswer::xml(soapAnswer("<Error> \n </Error>")) << "";
        // An Error that repeats the session key of the request is not a failure. The key has to be
        // the one call() passes.
        QTest::newRow("Error is the session key")
            << ScriptedAnswer::xml(soapAnswer("<Error>" + kSession.toUtf8() + "</Error>")) << "";
        // A 0 does not end the search: the later, nested Error still counts, and its text is
        // trimmed.
        QTest::newRow("Error 0 then a message")
            << ScriptedAnswer::xml(soapAnswer("<Error>0</Error><a><Error> Sem acesso </Error></a>"))
            << "Sem acesso";
        // The 1 is trimmed, turned into the fixed message and ends the search, so Outro is not
        // reported.
        QTest::newRow("Error 1") << ScriptedAnswer::xml(
                                        soapAnswer("<Error> 1 </Error><Error>Outro</Error>"))
                                 << QStringLiteral("Utilizador ou senha inválidos.");
        // The element is matched by its local name, whatever the prefix.
        QTest::newRow("prefixed Error")
            << ScriptedAnswer::xml("<a:r xmlns:a=\"urn:x\"><a:Error>Falha</a:Error></a:r>")
            << "Falha";
        QTest::newRow("fault before Error")
            << ScriptedAnswer::xml(
                   soapFault("Primeiro")
                       .replace("</soap:Body>", "<Error>Segundo</Error></soap:Body>"))
            << "Primeiro";
        // The Error text is not used once the status itself tells of a failure.
        QTest::newRow("status before Error")
            << ScriptedAnswer::xml(soapAnswer("<Error>Segundo</Error>"), 500)
            << QStringLiteral("Não foi possível contactar o serviço (500).");
        // Answers large enough to be read on a worker thread end the same way.
        QByteArray rows;
        while (rows.size() < 400 * 1024) {
            rows += "<Linha><Descricao>Transporte de carga geral</Descricao></Linha>";
        }
        QTest::newRow("large answer") << ScriptedAnswer::xml(soapAnswer(rows)) << "";
        QTest::newRow("large fault")
            << ScriptedAnswer::xml(
                   soapFault("Falhou").replace("</soap:Body>", rows + "</soap:Body>"), 500)
            << "Falhou";
        // The Error stands after the rows, so it is found only if the whole answer is searched.
        QTest::newRow("large Error")
            << ScriptedAnswer::xml(soapAnswer(rows + "<Error>Sem acesso</Error>")) << "Sem acesso";
        // The transfer itself is complete and only the closing tags are missing. That makes it an
        // invalid answer and not a connection failure.
        QTest::newRow("large, cut short")
            << ScriptedAnswer::xml(soapAnswer(rows).chopped(40)) << invalid;
        // Read while they arrive in pieces: the same ends.
        const QByteArray streamed = manyRows();
        QTest::newRow("streamed") << inPieces(soapAnswer(streamed)) << "";
        QTest::newRow("streamed Error")
            << inPieces(soapAnswer(streamed + "<Error>Sem acesso</Error>")) << "Sem acesso";
        QTest::newRow("streamed fault")
            << inPieces(soapFault("Falhou").replace("</soap:Body>", streamed + "</soap:Body>"))
            << "Falhou";
        // The wrong closing tag comes after the rows, when much of the answer has already been
        // parsed; that partial result must not be returned.
        QTest::newRow("streamed, malformed")
            << inPieces(soapAnswer(streamed).replace("</soap:Body>", "</Body>")) << invalid;
        // The literal is split because d and e are hexadecimal digits: written together, the
        // escape \x28 would swallow them.
        QTest::newRow("streamed, bad UTF-8") << inPieces(soapAnswer(streamed + "<Nome>Sa\xC3\x28"
                                                                               "de</Nome>"))
                                             << invalid;
        QTest::newRow("streamed, NUL")
            << inPieces(soapAnswer(streamed + QByteArray("<N>\0</N>", 9))) << invalid;
        QTest::newRow("streamed, ends early")
            << inPieces(soapAnswer(streamed).chopped(40)) << invalid;
        // FA is ú in ISO-8859-1 but not valid UTF-8, so this succeeds only if the charset of the
        // header is followed. The rows stay readable too, each é turning into two characters.
        ScriptedAnswer latin1 = inPieces(soapAnswer(streamed + "<Nome>Sa\xFA"
                                                               "de</Nome>"));
        // Replaces the UTF-8 type that inPieces sets.
        latin1.contentType = "text/xml; charset=ISO-8859-1";
        QTest::newRow("streamed, Latin-1") << latin1 << "";
    }
    void failures() {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(QString, message);
        m_server->enqueue(answer);
        QCOMPARE(failureOf<ServiceFailure>(call()), message);
    }

    // A large answer read while it arrives gives the rows the whole body gives.
    void aStreamedAnswerGivesTheRowsOfTheWhole() {
        const QByteArray body = soapAnswer(manyRows());
        // The reference result: the same bytes read in one go, without the network.
        const auto whole = CustomerSoap::parseAnswer("text/xml; charset=utf-8", body);
        QVERIFY(whole);
        const QList<Row> expected = CustomerSoap::rows(*whole, u"Linha");
        // Guards against comparing two empty lists, which would be equal and prove nothing.
        QVERIFY(expected.size() > 5000);
        // Few large pieces and many small ones, so that the cuts fall in different places.
        for (const int pieces : {2, 40}) {
            m_server->enqueue(inPieces(body, pieces));
            XmlDocument document = await(call());
            // The count is read before the document is moved into rowsAside on the next line.
            QCOMPARE(document.nodeCount(), whole->nodeCount());
            QCOMPARE(await(CustomerSoap::rowsAside(std::move(document), QStringLiteral("Linha"))),
                     expected);
        }
    }

    // What the reading along the way gives, and when it gives nothing so
    // that the whole body is read instead.
    void aStreamedReadingGivesTheWholeOrNothing() {
        const QByteArray body = soapAnswer(manyRows());
        const QByteArray utf8 = "text/xml; charset=utf-8";
        // Hands the body over in slices of 100,000 bytes. The attempt tells one sending of the
        // request from the next.
        const auto feed = [&](StreamedReading& reading, int attempt, const QByteArray& type) {
            for (qsizetype at = 0; at < body.size(); at += 100000) {
                reading.take(attempt, type, body.mid(at, 100000));
            }
        };
        {
            // Parsing starts once more than 262,144 bytes have come in, which the third slice
            // brings about.
            StreamedReading reading(256 * 1024);
            feed(reading, 0, utf8);
            QVERIFY(reading.started());
            const auto document = await(reading.finish());
            QVERIFY(document);
            QCOMPARE(document->nodeCount(), XmlDocument::parseUtf8(body)->nodeCount());
        }
        {
            // The threshold equals the size of the body. Reaching it is not enough, it has to be
            // passed, so the reading does not start.
            StreamedReading small(qsizetype(body.size()));  // never past its start
            feed(small, 0, utf8);
            QVERIFY(!small.started());
            QVERIFY(!await(small.finish()));
        }
        {
            // Long enough to start, but the charset is not UTF-8, so reading along the way is
            // declined.
            StreamedReading latin1(256 * 1024);
            feed(latin1, 0, "text/xml; charset=ISO-8859-1");
            QVERIFY(!latin1.started());
            QVERIFY(!await(latin1.finish()));
        }
        {
            StreamedReading again(256 * 1024);  // a proxy's login sent the request again
            feed(again, 0, utf8);
            // A new attempt number means that the slices so far belong to an answer that no longer
            // counts. The result is nothing at all, not a mixture of the two.
            again.take(1, utf8, body.left(1000));
            QVERIFY(!await(again.finish()));
        }
        {
            StreamedReading failed(256 * 1024);  // the answer was lost half-way
            // Half of the body is about 307,000 bytes, past the threshold, so a reading already
            // under way is the one abandoned.
            failed.take(0, utf8, body.left(body.size() / 2));
            QVERIFY(failed.started());
            failed.abandon();
            QVERIFY(!await(failed.finish()));
        }
    }

    void connectionRefusedIsTheClientsOwnFailure() {
        ApiEndpoint::current().set(QUrl(
            QStringLiteral("http://127.0.0.1:%1/service.asmx").arg(LoopbackServer::closedPort())));
        try {
            await(call());
            QFAIL("a refused connection succeeded");
        } catch (const ConnectionFailure& failure) {
            // The reason reported by the network library has to survive in the failure. The
            // message itself is only required not to be empty.
            QCOMPARE(failure.networkError(), int(QNetworkReply::ConnectionRefusedError));
            QVERIFY(!failure.message().isEmpty());
        }
    }

    // Whether the back office may have carried out a request that failed: a
    // change whose outcome is unknown must not be offered again as it stands.
    void theOutcomeTellsWhetherTheRequestMayHaveBeenCarriedOut_data() {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("closed after the body") << ScriptedAnswer::closed() << true;
        QTest::newRow("answer cut short")
            << ScriptedAnswer::truncated(soapAnswer("<Pedido>4</Pedido>")) << true;
        QTest::newRow("no answer in time") << ScriptedAnswer::silent() << true;
        // The root element is not closed. An answer arrived, but it cannot be read, so it does not
        // tell what became of the request.
        QTest::newRow("not XML") << ScriptedAnswer::xml("<r><Pedido>4</Pedido>") << true;
        QTest::newRow("bad UTF-8") << ScriptedAnswer::xml("<r>\xC3\x28</r>") << true;
        QTest::newRow("503 with an HTML page")
            << ScriptedAnswer::of(503, "text/html", "<html><body>Down</body></html>") << true;
        // A bare status does not settle the outcome, even with a readable body.
        QTest::newRow("404 with XML") << ScriptedAnswer::xml("<r/>", 404) << true;
        // Here and in the next row the back office itself states a reason, which counts as a known
        // refusal.
        QTest::newRow("500 with a fault")
            << ScriptedAnswer::xml(soapFault("Sessão expirada"), 500) << false;
        QTest::newRow("Error text")
            << ScriptedAnswer::xml(soapAnswer("<Error>Recusado</Error>")) << false;
    }
    void theOutcomeTellsWhetherTheRequestMayHaveBeenCarriedOut() {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(bool, unknown);
        // Has to be set before call(), which builds the client. It keeps the row without an answer
        // short.
        m_limit = 300ms;
        // A fallback and not a queued answer: a request sent twice would meet the same end again
        // and show in the count below.
        m_server->setFallback(answer);
        try {
            await(call(QStringLiteral("Trans.CustomerRequest.Save")));
            QFAIL("the call succeeded");
        } catch (const Failure& failure) {
            QCOMPARE(failure.outcomeUnknown(), unknown);
        }
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(), 1);
    }
    void nothingLeftWhenTheConnectionIsRefused() {
        ApiEndpoint::current().set(QUrl(
            QStringLiteral("http://127.0.0.1:%1/service.asmx").arg(LoopbackServer::closedPort())));
        try {
            await(call(QStringLiteral("Trans.CustomerRequest.Save")));
            QFAIL("a refused connection succeeded");
        } catch (const ConnectionFailure& failure) {
            // No connection came about, so the request cannot have been carried out and may be
            // offered again.
            QVERIFY(!failure.outcomeUnknown());
        }
    }

    // Every layout of the one builder goes through the one path, byte for byte.
    void envelopeVariants_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray head =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<soap:Envelope "
            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">";
        const QByteArray mob =
            "<soap:Body><Mob xmlns=\"" + QByteArray(carvela::build::serviceNamespace) + "\">";
        const QByteArray session = "<Session>a&amp;b</Session><job><xml xmlns=\"\" ComId=\"j-1\">";
        const QByteArray job = "<Action>A&amp;B</Action><P>&#x7;\xC3\xA9</P><x/></xml></job>";
        // In the ASCII form é becomes the decimal reference &#233;, since E9 is 233, while the
        // control character keeps its hexadecimal one.
        const QByteArray ascii = "<Action>A&amp;B</Action><P>&#x7;&#233;</P><x/></xml></job>";
        const QByteArray end = "</Mob></soap:Body></soap:Envelope>";
        // The three layouts differ in their line breaks: Lines has one after the opening xml tag,
        // JobOnOneLine leaves that one out, and Compact has none.
        QTest::newRow("lines") << int(EnvelopeLayout::Lines)
                               << head + "\n" + mob + "\n" + session + "\n" + job + "\n" + end;
        QTest::newRow("job on one line") << int(EnvelopeLayout::JobOnOneLine)
                                         << head + "\n" + mob + "\n" + session + job + "\n" + end;
        QTest::newRow("compact") << int(EnvelopeLayout::Compact)
                                 << head + mob + session + ascii + end;
    }
    void envelopeVariants() {
        QFETCH(int, layout);
        QFETCH(QByteArray, expected);
        SoapJob job;
        job.action = QStringLiteral("A&B");
        job.session = QStringLiteral("a&b");
        job.comId = QStringLiteral("j-1");
        job.parameters = {{QStringLiteral("P"), QStringLiteral("\u0007é")}};
        // Goes in as markup after the parameters, unescaped, unlike the action, the session and
        // the parameter values.
        job.elements = QStringLiteral("<x/>");
        job.layout = EnvelopeLayout(layout);
        job.asciiOnly = job.layout == EnvelopeLayout::Compact;
        // Checks the builder on its own first and then the bytes that arrive, so a difference
        // shows on which side it arose.
        QCOMPARE(CustomerSoap::envelope(job), expected);
        await(CustomerSoap().post(job));
        QCOMPARE(m_server->lastRequest().body, expected);
        const QList<QByteArray> names = m_server->lastRequest().headerNames();
        // Needed before the comparison below: a missing name gives -1, which would count as coming
        // before Content-Type.
        QVERIFY(names.indexOf("SOAPAction") >= 0);
        QVERIFY(names.indexOf("SOAPAction") < names.indexOf("Content-Type"));
    }

    void cutConnectionsAreConnectionFailures_data() {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::newRow("closed without answer") << ScriptedAnswer::closed();
        QTest::newRow("body cut short") << ScriptedAnswer::truncated(soapAnswer("<Ok>1</Ok>"));
        QTest::newRow("large body cut short") << ScriptedAnswer::truncated(soapAnswer(manyRows()));
        // Without an announced length, the missing end of the chunked stream is what shows that
        // the answer was cut.
        QTest::newRow("stream cut off") << inPieces(soapAnswer(manyRows()), 5, true);
    }
    void cutConnectionsAreConnectionFailures() {
        QFETCH(ScriptedAnswer, answer);
        m_server->setFallback(answer);
        QVERIFY_THROWS_EXCEPTION(ConnectionFailure, await(call()));
    }

    void aRequestGoesOutAtMostOnce_data() {
        QTest::addColumn<bool>("keptAlive");
        QTest::newRow("fresh connection") << false;
        QTest::newRow("kept-alive connection") << true;
    }
    void aRequestGoesOutAtMostOnce() {
        // A connection that closes after the body arrived, before any answer:
        // the HTTP client would silently send the request again on a new one.
        QFETCH(bool, keptAlive);
        if (keptAlive) {
            // Leaves an open connection behind for the next call to use again, the case in which a
            // client is tempted to repeat a request.
            await(call());
        }
        // Is 1 after the call above and 0 otherwise, so the test counts the difference and not the
        // total.
        const qsizetype before = m_server->requestCount();
        m_server->setFallback(ScriptedAnswer::closed());
        QVERIFY_THROWS_EXCEPTION(ConnectionFailure,
                                 await(call(QStringLiteral("Trans.Client.Cancel"))));
        QTest::qWait(100);  // a second send would arrive by now
        QCOMPARE(m_server->requestCount() - before, 1);
    }

    void timeOutsFreeTheirConnections() {
        // Six silent requests take every connection to the host unless a
        // time-out stops its transfer.
        auto client = std::make_shared<HttpClient>();
        // The seven calls and the last one share this client, and with it its connections; a new
        // client per call would prove nothing.
        client->setLimit(150ms);
        // One more than the six connections to a host. If a time-out left its transfer running,
        // the seventh request would not get out and the count at the end would fall short of 8.
        for (int i = 0; i < 7; ++i) {
            m_server->enqueue(ScriptedAnswer::silent());
            QVERIFY_THROWS_EXCEPTION(
                TimeoutFailure,
                await(CustomerSoap(client).call(QStringLiteral("Trans.Client.Files"))));
        }
        // The last request is answered and has to succeed, so it gets a limit that a slow machine
        // can keep.
        client->setLimit(3s);
        await(CustomerSoap(client).call(QStringLiteral("Trans.Client.Files")));
        QCOMPARE(m_server->requestCount(), 8);
    }

    void anAnswerOverTheCapIsRefusedWhileItArrives_data() {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("announced length") << false;
        QTest::newRow("no length, counted while arriving") << true;
    }
    void anAnswerOverTheCapIsRefusedWhileItArrives() {
        QFETCH(bool, chunked);
        ScriptedAnswer big = ScriptedAnswer::xml(soapAnswer(QByteArray(4 * 1024 * 1024, 'x')));
        // Decides whether the length is announced. Without it the cap can only be noticed by
        // counting the bytes as they come.
        big.chunked = chunked;
        m_server->enqueue(big);
        auto client = std::make_shared<HttpClient>();
        // The body is 4 MiB, sixteen times this cap.
        client->setMaxAnswerBytes(256 * 1024);
        QCOMPARE(failureOf<ServiceFailure>(
                     CustomerSoap(client).call(QStringLiteral("Trans.Client.Files"))),
                 QStringLiteral("O serviço não devolveu uma resposta válida."));
        // Under the cap the same answer is read.
        client->setMaxAnswerBytes(8 * 1024 * 1024);
        // The first copy was used up by the refused call, so the answer has to be queued again.
        m_server->enqueue(big);
        await(CustomerSoap(client).call(QStringLiteral("Trans.Client.Files")));
    }

    void aLateAnswerIsATimeOut_data() {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::newRow("slow") << ScriptedAnswer::xml(kOk).delayed(3000);
        QTest::newRow("silent") << ScriptedAnswer::silent();
    }
    void aLateAnswerIsATimeOut() {
        QFETCH(ScriptedAnswer, answer);
        m_server->enqueue(answer);
        auto client = std::make_shared<HttpClient>();
        // Well under the delay of 3000 in the slow row, so that answer cannot arrive in time.
        client->setLimit(300ms);
        try {
            await(CustomerSoap(client).call(QStringLiteral("Trans.Client.Files")));
            QFAIL("a late answer was taken");
        } catch (const TimeoutFailure& failure) {
            // Both rows give the client's own time-out text, whether an answer was on its way or
            // not.
            QCOMPARE(failure.message(), HttpClient::timeoutMessage());
        }
        // The stopped request leaves the next call undisturbed.
        await(call());
    }

    void theLimitCoversTheWholeBody() {
        // Headers at once, the body only after the limit: still a time-out.
        m_server->enqueue(ScriptedAnswer::xml(kOk).bodyDelayed(2000));
        // The limit runs on from the start of the request: were it counted anew when the headers
        // arrive, or ended by them, this call would succeed.
        m_limit = 300ms;
        QVERIFY_THROWS_EXCEPTION(TimeoutFailure, await(call()));
    }

    void theEndpointIsReadWhenPosting() {
        LoopbackServer other;
        // The delay keeps the request open while the endpoint changes below.
        other.setFallback(ScriptedAnswer::xml(kOk).delayed(200));
        ApiEndpoint::current().set(other.url());
        auto task = call();
        // The task has already started and keeps the address it read, so m_server gets nothing. A
        // reader of the endpoint sees the new address at once.
        ApiEndpoint::current().set(m_server->url());
        await(std::move(task));
        QCOMPARE(other.requestCount(), 1);
        QCOMPARE(m_server->requestCount(), 0);
        QCOMPARE(CustomerSoap::endpoint(), m_server->url());
    }

    void answerIsDecodedByItsCharset_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name");
        // Without a charset text/xml is read as ISO-8859-1, where E3 is ã.
        QTest::newRow("no charset: ISO-8859-1")
            << QByteArray("text/xml") << QByteArray("<r><Name>Jo\xE3o</Name></r>")
            << QStringLiteral("João");
        // Read byte by byte, C3 A9 gives two characters. Seeing é here would mean that UTF-8 had
        // been guessed.
        QTest::newRow("no content type: ISO-8859-1")
            << QByteArray() << QByteArray("<r><Name>\xC3\xA9</Name></r>") << QStringLiteral("Ã©");
        // The charset of the header wins over the declaration inside the XML, and the quotes
        // around its name are accepted.
        QTest::newRow("UTF-8 over a contrary declaration")
            << QByteArray("text/xml; charset=\"UTF-8\"")
            << QByteArray(
                   "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r><Name>\xC3\xA9</Name></r>")
            << QStringLiteral("é");
        // 80 is the euro sign in windows-1252 but a control character in ISO-8859-1, so the two
        // cannot be taken for one another.
        QTest::newRow("windows-1252")
            << QByteArray("text/xml;charset=windows-1252")
            << QByteArray("<r><Name>\x80 5</Name></r>") << QStringLiteral("€ 5");
    }
    void answerIsDecodedByItsCharset() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        m_server->enqueue(ScriptedAnswer::of(200, contentType, body));
        const XmlDocument answer = await(call());
        QCOMPARE(CustomerSoap::value(answer, u"Name"), name);
    }

    void decodeBodyRules() {
        // JSON is read as UTF-8 when no charset is named, while text/plain falls back to
        // ISO-8859-1: the same two bytes give one character or two.
        QCOMPARE(decodeBody("application/json", "\xC3\xA9"), std::optional(QStringLiteral("é")));
        QCOMPARE(decodeBody("text/plain", "\xC3\xA9"), std::optional(QStringLiteral("Ã©")));
        // The parameter name is recognised in either case. FF does not occur in UTF-8, so the
        // result is nothing, not a replacement character.
        QCOMPARE(decodeBody("text/xml; Charset=utf-8", "\xFF"), std::nullopt);
        QCOMPARE(decodeBody("text/xml; charset=utf-16le", QByteArray("a\0", 2)),
                 std::optional(QStringLiteral("a")));
    }

    // Bytes that are not valid in the named charset are refused, also where
    // the decoder would drop or pass them silently.
    void decodeBodyRefusesInvalidBytes_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        // E2 82 are the first two of the three bytes of the euro sign; the next row adds the
        // missing AC.
        QTest::newRow("UTF-8 cut off at the end")
            << QByteArray("application/json") << QByteArray("{\"a\xE2\x82") << false;
        QTest::newRow("UTF-8 whole")
            << QByteArray("application/json") << QByteArray("{\"a\xE2\x82\xAC") << true;
        // The lengths are given because these bodies contain zero bytes, at which a plain literal
        // would end. Three bytes make one unit and leave half of another.
        QTest::newRow("UTF-16 odd byte")
            << QByteArray("text/xml; charset=utf-16le") << QByteArray("a\0b", 3) << false;
        // 3D D8 is D83D in little-endian order, a high surrogate with nothing after it.
        QTest::newRow("UTF-16 unpaired high surrogate")
            << QByteArray("text/xml; charset=utf-16le") << QByteArray("a\0\x3D\xD8", 4) << false;
        QTest::newRow("UTF-16 unpaired low surrogate")
            << QByteArray("text/xml; charset=utf-16be") << QByteArray("\xDE\x00\0a", 4) << false;
        // D83D and DE00 together make U+1F600, which is valid where either half alone is not.
        QTest::newRow("UTF-16 pair") << QByteArray("text/xml; charset=utf-16be")
                                     << QByteArray("\xD8\x3D\xDE\x00", 4) << true;
        // The charset leaves the byte order open. The mark FE FF settles it, and 00 61 is then the
        // letter a.
        QTest::newRow("UTF-16 big-endian mark")
            << QByteArray("text/xml; charset=utf-16") << QByteArray("\xFE\xFF\0a", 4) << true;
        // The four bytes make 04010000, far above the last code point.
        QTest::newRow("UTF-32 past U+10FFFF")
            << QByteArray("text/xml; charset=utf-32be") << QByteArray("\x04\x01\0\0", 4) << false;
        // The bytes make D800, a surrogate, which may not stand on its own in UTF-32 either.
        QTest::newRow("UTF-32 surrogate")
            << QByteArray("text/xml; charset=utf-32le") << QByteArray("\0\xD8\0\0", 4) << false;
        QTest::newRow("UTF-32 cut off")
            << QByteArray("text/xml; charset=utf-32le") << QByteArray("a\0\0\0b\0", 6) << false;
        // The mark takes the first four bytes, and the rest is U+1F600. Its first two, FF FE, are
        // also the UTF-16 mark, so the charset has to decide between them.
        QTest::newRow("UTF-32 with little-endian mark")
            << QByteArray("text/xml; charset=utf-32") << QByteArray("\xFF\xFE\0\0\x00\xF6\x01\0", 8)
            << true;
    }
    void decodeBodyRefusesInvalidBytes() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        QCOMPARE(decodeBody(contentType, body).has_value(), valid);
    }

    void severalCallsRunAtOnce() {
        // Each answer echoes its request's parameter; the first is the slowest.
        m_server->setResponder([](const RecordedRequest& request) {
            // The answer is chosen by the content of the request and not by its arrival, since
            // either of the two may reach the server first.
            const bool first = request.body.contains("<N>1</N>");
            return ScriptedAnswer::xml(first ? "<r><N>1</N></r>" : "<r><N>2</N></r>")
                .delayed(first ? 300 : 0);
        });
        auto first = call(QStringLiteral("A"), {{QStringLiteral("N"), QStringLiteral("1")}});
        auto second = call(QStringLiteral("B"), {{QStringLiteral("N"), QStringLiteral("2")}});
        // Awaits the later call first: its answer has to come through while the slow one is still
        // open, and the values show that neither call was given the other's answer.
        QCOMPARE(CustomerSoap::value(await(std::move(second)), u"N"), QStringLiteral("2"));
        QCOMPARE(CustomerSoap::value(await(std::move(first)), u"N"), QStringLiteral("1"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestSoapClient)
}  // namespace tst_soap_client
#include "tst_soap_client.moc"
