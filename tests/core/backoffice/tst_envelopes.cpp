/*
 * Sends the listed actions through their own services to a loopback server and compares each
 * posted body with a stored XML file. A row holds a Send, which builds the service from the
 * context it is given; the test fills that context with the server's address and a fixed clock, so
 * bodies repeat exactly apart from one random identifier. The row's name is at once the action and
 * the name of its file, so the two must be changed together. Answers are not looked at, and a
 * service that rejects the shared answer still passes if it posted the right bytes.
 */
#include "carvela/build_settings.h"
#include "core/assistant/tessel_service.h"
#include "core/backoffice/client_service.h"
#include "core/backoffice/soap_client.h"
#include "core/backoffice/test_session.h"
#include "core/backoffice/transport_service.h"
#include "core/finance/finance_service.h"
#include "core/profile/entity_profile_service.h"
#include "core/requests/request_form_state.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"
#include "support/answers.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/fixture.h"
#include "support/loopback_backoffice.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

namespace tst_envelopes {

using namespace carvela;
using namespace carvela::test;

namespace {

// Every peer's job is stamped with this instant.
constexpr qint64 kStamp = 1710000000123456;

// Outside text of every kind the wire rule changes, or must leave alone.
const QString kAwkward = QStringLiteral("a<b&c>d ]]> \"q\" 'a'\t\u0007 é 😀\nfim");

// These values end up in the stored envelopes, so changing one means changing the files that carry
// it. The company name holds an ampersand and a letter outside ASCII, so it needs escaping and
// encoding wherever it is sent.
Session session() {
    return Session({{session_key::session, kTestGuid},
                    {session_key::entity, QStringLiteral("9")},
                    {session_key::user, QStringLiteral("41")},
                    {session_key::email, QStringLiteral("ana@example.pt")},
                    {session_key::company, QStringLiteral("Mercearias & Cª")},
                    {session_key::server, QStringLiteral("srv1")},
                    {session_key::level, QStringLiteral("7")},
                    {session_key::language, QStringLiteral("PT")}});
}

// Sends one action as its service does; only what was posted matters here.
using Send = std::function<QCoro::Task<void>(BackofficeContext)>;

template <typename T>
Send sending(std::function<QCoro::Task<T>(BackofficeContext)> send) {
    return [send](BackofficeContext context) -> QCoro::Task<void> {
        // Many services refuse the answer after posting: cancel asks for 12, for instance, and is
        // told Pedido 1. That failure must not end the test. One that comes before posting is
        // swallowed too, but then the request count is zero and the test notices.
        try {
            co_await send(std::move(context));
        } catch (const std::exception&) {
            // The stand-in answer is the same for every action.
        }
    };
}

// Covers the shapes a profile can take on the wire: an element with text to escape, one with an
// empty value (Version) and a parent with no children (Contacts).
ProfileElement proposal() {
    return ProfileElement::parent(
        QStringLiteral("Profile"),
        {ProfileElement::parent(
             QStringLiteral("Addresses"),
             {ProfileElement::parent(QStringLiteral("Address"),
                                     {profileElement(QStringLiteral("Id"), QStringLiteral("A-1")),
                                      profileElement(QStringLiteral("Version"), QString()),
                                      profileElement(QStringLiteral("Morada1"), kAwkward)})}),
         ProfileElement::parent(QStringLiteral("Contacts"))});
}

}  // namespace

}  // namespace tst_envelopes
Q_DECLARE_METATYPE(tst_envelopes::Send)
namespace tst_envelopes {

// What every peer receives, byte for byte, for each action: the files beside
// this test hold the envelopes as the peers have always been sent them.
class TestEnvelopes : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<LoopbackBackoffice> m_server;

private slots:
    void init() {
        m_server = std::make_unique<LoopbackBackoffice>(
            ScriptedAnswer::xml(soapSuccess("<Pedido>1</Pedido>")));
    }
    void cleanup() { m_server.reset(); }

    void eachActionIsPostedAsBefore_data() {
        QTest::addColumn<Send>("send");
        using Client = std::function<QCoro::Task<void>(const ClientService&)>;
        // Turns a call on a ClientService into a Send. The service is a local of the coroutine, so
        // it lives until the awaited call ends; made outside, it would be gone while the task
        // still held a reference.
        const auto client = [](Client call) {
            return [call](BackofficeContext context) -> QCoro::Task<void> {
                const ClientService service(session(), std::move(context));
                co_await call(service);
            };
        };
        // The name must match a file in envelopes exactly, because the test builds the path from
        // it.
        const auto add = [](const char* action, auto send) {
            QTest::newRow(action) << sending<void>(std::move(send));
        };
        // The address ends in a blank and the second argument needs escaping, so the stored file
        // fixes how login writes both.
        add("Entity.User.Login", [](BackofficeContext c) -> QCoro::Task<void> {
            co_await TransportService::login(QStringLiteral("ana@example.pt "), kAwkward,
                                             std::move(c));
        });
        add("Trans.Test.Login", [](BackofficeContext c) -> QCoro::Task<void> {
            // Runs when the row is sent, not while the table is built, so it comes after init has
            // made this row's server. The order matters: mode and endpoint have to be in place
            // before open is called.
            setTestMode(true);
            ApiEndpoint::current().set(ApiEndpoint::testEndpoint());
            co_await TestAccess::open(QStringLiteral("PT"), std::move(c));
        });
        add("Trans.Client.History", client([](const ClientService& s) -> QCoro::Task<void> {
                co_await s.history(QStringLiteral("2024-03-09"), QStringLiteral("2024-12-31"));
            }));
        add("Trans.Client.Requests",
            client([](const ClientService& s) -> QCoro::Task<void> { co_await s.requests(); }));
        add("Trans.Client.Summary",
            client([](const ClientService& s) -> QCoro::Task<void> { co_await s.summary(); }));
        add("Trans.Client.Files", client([](const ClientService& s) -> QCoro::Task<void> {
                co_await s.files(QStringLiteral("OS-7"));
            }));
        add("Trans.Client.Detail", client([](const ClientService& s) -> QCoro::Task<void> {
                co_await s.detail(kAwkward);
            }));
        add("Trans.Client.Cancel", client([](const ClientService& s) -> QCoro::Task<void> {
                co_await s.cancel(QStringLiteral("12"));
            }));
        add("Trans.Client.Invoice", client([](const ClientService& s) -> QCoro::Task<void> {
                co_await s.invoice(QStringLiteral("OS-7"));
            }));
        add("Trans.Combined", [](BackofficeContext c) -> QCoro::Task<void> {
            co_await TransportService::combined(session(), std::move(c));
        });
        // Both saves share one body and differ only in the action's name. The name is captured by
        // value, since the lambda runs long after the loop has ended.
        for (const char* save : {"Trans.CustomerRequest.Save", "Trans.Client.Update"}) {
            const QString name = QString::fromLatin1(save);
            add(save, [name](BackofficeContext c) -> QCoro::Task<void> {
                // Built apart: g++ 12 cannot take a braced list in a co_await.
                SoapParameters parameters{{QStringLiteral("Language"), QStringLiteral("PT")},
                                          {QStringLiteral("Observacoes"), kAwkward}};
                // A save gets its session key directly as an argument, not through a Session like
                // the service calls around it.
                co_await postSave(soapSavePost(std::move(c)), name, std::move(parameters),
                                  kTestGuid);
            });
        }
        using Finance = std::function<QCoro::Task<void>(const FinanceService&)>;
        const auto finance = [](Finance call) {
            return [call](BackofficeContext context) -> QCoro::Task<void> {
                const FinanceService service(session(), std::move(context));
                co_await call(service);
            };
        };
        // This row and the next both go through read; this one passes false and the next true.
        add("Trans.Finance.Statement", finance([](const FinanceService& s) -> QCoro::Task<void> {
                co_await s.read(QStringLiteral("%"), false, QStringLiteral("2024-01-01"),
                                QStringLiteral("2024-12-31"));
            }));
        add("Trans.Finance.Debt", finance([](const FinanceService& s) -> QCoro::Task<void> {
                co_await s.read(QStringLiteral("M-1"), true, QStringLiteral("2024-01-01"),
                                QStringLiteral("2024-12-31"));
            }));
        add("Trans.Finance.Addresses",
            finance([](const FinanceService& s) -> QCoro::Task<void> { co_await s.addresses(); }));
        add("Trans.Finance.Print", finance([](const FinanceService& s) -> QCoro::Task<void> {
                Row row({{QStringLiteral("Documento"), QStringLiteral("1017")},
                         {QStringLiteral("Tipo"), QStringLiteral("FT")},
                         {QStringLiteral("Numero"), QStringLiteral("1")}});
                co_await s.printDocument(std::move(row));
            }));
        add("Trans.Profile.Read", [](BackofficeContext c) -> QCoro::Task<void> {
            EntityProfileService service(session(), std::move(c));
            co_await service.load();
        });
        // save is called on a new service without load before it, and the single request the test
        // allows shows that it posts without reading first.
        add("Trans.Profile.Save", [](BackofficeContext c) -> QCoro::Task<void> {
            EntityProfileService service(session(), std::move(c));
            co_await service.save(proposal());
        });
        add("IA.PUT_QUESTION", [](BackofficeContext c) -> QCoro::Task<void> {
            // The service takes the client and the address separately, so the context is read
            // twice and not moved. Only the second address is given; the first stays empty.
            TesselService service(c.client, {}, {QUrl(), c.url()});
            TesselAnswer answer;
            answer.text = kAwkward;
            answer.requestId = QStringLiteral("req-9");
            co_await service.feedback(answer, QStringLiteral(" não "), false,
                                      QStringLiteral("Quanto devo?"), session());
        });
    }
    void eachActionIsPostedAsBefore() {
        QFETCH(Send, send);
        const QString action = QString::fromLatin1(QTest::currentDataTag());
        // The context carries the loopback address and a clock stuck at kStamp; with a running
        // clock the stamped bodies would differ on every run.
        await(send({.endpoint = m_server->url(), .clock = [] { return kStamp; }}));
        // Zero here means the service failed before posting, which sending would otherwise hide;
        // more than one means it sent something the stored file does not cover.
        QCOMPARE(m_server->requestCount(), 1);
        QByteArray body = m_server->lastRequest().body;
        // The rating's job identifier is random.
        static const QRegularExpression guid(QStringLiteral("ComId=\"[0-9a-f-]{36}\""));
        // Replaces the 36 characters of the identifier with the word guid, as the stored file has
        // it. Bodies without such a ComId are left as they are, so the step can run for every row.
        body = QString::fromUtf8(body).replace(guid, QStringLiteral("ComId=\"guid\"")).toUtf8();
        // The path is taken relative to this source file, so the envelopes directory has to stay
        // beside it.
        QCOMPARE(body,
                 fixture(__FILE__, QStringLiteral("envelopes/") + action + QStringLiteral(".xml")));
        const RecordedRequest& request = m_server->lastRequest();
        QCOMPARE(request.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
        // The header is the same for every action: the action's name travels only in the body.
        QCOMPARE(request.header("SOAPAction"), QByteArray(build::serviceNamespace) + "Mob");
        // The rating's peer is sent Content-Type first, every other SOAPAction first.
        const QList<QByteArray> names = request.headerNames();
        // The comparison gives true when Content-Type comes first, and that must hold for the
        // rating and for no other row. indexOf looks for the exact spelling, so a change of letter
        // case in a header name would upset this check as well.
        QCOMPARE(names.indexOf("Content-Type") < names.indexOf("SOAPAction"),
                 action == QLatin1String("IA.PUT_QUESTION"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestEnvelopes)
}  // namespace tst_envelopes
#include "tst_envelopes.moc"
