/*
 * Runs the profile service against a scripted server on the loopback and checks both the requests
 * it sends and what it makes of the answers. A test hands the server its scripted answer before
 * the call that will receive it, then awaits the service's task. answer() wraps a record in a SOAP
 * envelope, and failureOf() reduces a thrown failure to a short text that the table of failures
 * can compare.
 */
#include "core/platform/failure.h"
#include "core/profile/entity_profile_service.h"
#include "core/settings/api_endpoint.h"
#include "support/async.h"
#include "support/client_limit.h"
#include "support/fake_platform.h"
#include "support/loopback_backoffice.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QTest>
#include <memory>

namespace tst_entity_profile_service {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

namespace {

QByteArray answer(const QByteArray& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<MobResponse><MobResult>" +
           inner + "</MobResult></MobResponse></soap:Body></soap:Envelope>";
}

// The profile is XML escaped as text inside XML, so it is parsed twice. "&amp;amp;" becomes
// "&amp;" in the outer parse and "&" in the inner one, which gives the "Rua & Cª" expected below.
const QByteArray kRead = answer(
    "<Error>0</Error><Name>Mercearias</Name><CanEdit>1</CanEdit><Profile>"
    "&lt;E&gt;&lt;RequestOnly&gt;1&lt;/RequestOnly&gt;&lt;Addresses&gt;&lt;Address&gt;"
    "&lt;Id&gt;A-1&lt;/Id&gt;&lt;Morada1&gt;Rua &amp;amp; Cª&lt;/Morada1&gt;&lt;/Address&gt;"
    "&lt;/Addresses&gt;&lt;/E&gt;</Profile>");

// The kind of failure a task ends with, and the code when it is the record's own.
template <typename T>
QString failureOf(QCoro::Task<T> task) {
    // Failures of types not listed here pass through to the caller.
    try {
        // A QCoro task can only be moved, so it is handed on to await(); its result is dropped.
        await(std::move(task));
    } catch (const EntityProfileFailure& failure) {
        return failure.code();
    } catch (const TimeoutFailure&) {
        return QStringLiteral("timeout");
    } catch (const ConnectionFailure&) {
        return QStringLiteral("connection");
    } catch (const FormatFailure&) {
        return QStringLiteral("format");
    }
    // An empty text means that the task ended without a failure.
    return QString();
}

}  // namespace

class TestEntityProfileService : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<LoopbackBackoffice> m_server;
    const Session kSession{{{QStringLiteral("Sessao"), QStringLiteral("S-1")},
                            {QStringLiteral("Lingua"), QStringLiteral("PT")}}};

private slots:
    // QTest runs init() and cleanup() around every data row too, so requestCount() starts from a
    // new server for each row.
    void init() { m_server = std::make_unique<LoopbackBackoffice>(); }
    void cleanup() { m_server.reset(); }

    void loadReadsTheRecordOverTheWire() {
        m_server->enqueue(ScriptedAnswer::xml(kRead));
        EntityProfileService service(kSession);
        const EntityProfile profile = await(service.load());
        QCOMPARE(profile.name, QStringLiteral("Mercearias"));
        QVERIFY(profile.editable);
        QCOMPARE(profile.addresses.size(), 1);
        QCOMPARE(profile.addresses[0].value(u"Morada1"), QStringLiteral("Rua & Cª"));
        QCOMPARE(m_server->requestCount(), 1);
        const RecordedRequest& request = m_server->lastRequest();
        QCOMPARE(request.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
        QVERIFY(request.header("SOAPAction").endsWith("Mob"));
        QVERIFY(request.body.contains("<Session>S-1</Session>"));
        // The closing tag right after the action shows that a read carries no further element; a
        // save puts its proposal in that place.
        QVERIFY(request.body.contains("<Action>Trans.Profile.Read</Action></xml>"));
    }

    // The failure, and whether the proposal may have arrived all the same
    // (an answer lost, cut short, unreadable or with an error status).
    void failuresOfTheExchange_data() {
        QTest::addColumn<ScriptedAnswer>("scripted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("conflict") << ScriptedAnswer::xml(answer("<Error>3</Error>")) << "conflict"
                                  << false;
        QTest::newRow("no Error at all")
            << ScriptedAnswer::xml(answer("<Id>1</Id>")) << "saveError" << false;
        // An error status alone does not make the outcome unknown: this 500 carries a readable
        // fault, while the 503 below brings only HTML.
        QTest::newRow("500 with fault")
            << ScriptedAnswer::xml(answer("<faultstring>x</faultstring>"), 500) << "saveError"
            << false;
        QTest::newRow("503 html") << ScriptedAnswer::of(503, "text/html", "<html><p>busy")
                                  << "saveError" << true;
        QTest::newRow("200 not XML")
            << ScriptedAnswer::xml("<r><Error>0</Error>") << "format" << true;
        // \xC3 opens a two-byte UTF-8 sequence, but "<" follows, which cannot continue it.
        QTest::newRow("bad UTF-8")
            << ScriptedAnswer::xml("<r><Error>0\xC3</Error></r>") << "format" << true;
        QTest::newRow("dropped") << ScriptedAnswer::closed() << "connection" << true;
        QTest::newRow("truncated")
            << ScriptedAnswer::truncated(answer("<Error>0</Error>")) << "connection" << true;
        // No answer comes at all, so this row ends through the client's 300 ms limit.
        QTest::newRow("silent") << ScriptedAnswer::silent() << "timeout" << true;
    }
    void failuresOfTheExchange() {
        QFETCH(ScriptedAnswer, scripted);
        QFETCH(QString, expected);
        QFETCH(bool, unknown);
        // The row sends twice, so the answer is set as the fallback and not queued for one
        // request.
        m_server->setFallback(scripted);
        // The fixed clock lets the test rebuild the same envelope further down.
        EntityProfileService service(kSession, {.client = clientWithLimit(300ms),
                                                .clock = [] { return qint64(1710000000123456); }});
        const ProfileElement proposal = ProfileElement::parent(QStringLiteral("Profile"));
        QCOMPARE(failureOf(service.save(proposal)), expected);
        // failureOf() keeps only the text, so a second save is needed to look at the failure
        // itself.
        try {
            await(service.save(proposal));
        } catch (const Failure& failure) {
            QCOMPARE(failure.outcomeUnknown(), unknown);
        }
        // Through the one request path, in the record's own envelope.
        QCOMPARE(m_server->lastRequest().body,
                 EntityProfileService::envelope(QStringLiteral("Trans.Profile.Save"), proposal,
                                                QStringLiteral("S-1"), 1710000000123456));
        // A proposal goes out at most once, whatever happened to it: two sends, two requests.
        QTest::qWait(50);
        // A late resend would have arrived during the wait and would show as a third request.
        QCOMPARE(m_server->requestCount(), 2);
    }

    void aSavedProposalSucceedsOnZero() {
        // An Error that repeats the session comes before the one holding 0, and the save must
        // still count as successful.
        m_server->enqueue(ScriptedAnswer::xml(answer("<Error>S-1</Error><Error>0</Error>")));
        EntityProfileService service(kSession);
        QCOMPARE(failureOf(service.save(ProfileElement::parent(QStringLiteral("Profile")))),
                 QString());
        // A parent without children is written as an empty element.
        QVERIFY(m_server->lastRequest().body.contains("<Profile/></xml>"));
    }

    void aDisposedServiceSendsNothing() {
        EntityProfileService service(kSession);
        service.dispose();
        QVERIFY_THROWS_EXCEPTION(StateFailure, await(service.load()));
        QCOMPARE(m_server->requestCount(), 0);
    }

    void theServiceMayGoWhileItsRequestRuns() {
        // The delay keeps the request running while the service is disposed of and destroyed.
        m_server->enqueue(ScriptedAnswer::xml(kRead).delayed(100));
        auto service = std::make_shared<EntityProfileService>(kSession);
        // A QCoro task starts when the function is called, so loading is under way before
        // dispose(). Disposal refuses later calls, as the test above shows, but must not cut off
        // this one.
        auto task = service->load();
        service->dispose();
        service.reset();
        QCOMPARE(await(std::move(task)).name, QStringLiteral("Mercearias"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestEntityProfileService)
}  // namespace tst_entity_profile_service
#include "tst_entity_profile_service.moc"
