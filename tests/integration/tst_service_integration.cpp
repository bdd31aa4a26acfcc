/*
 * Runs the service calls end to end against one back office started before the first test, with
 * one demo Session signed in there and shared by the tests that need it. A test awaits the task a
 * service returns and checks the rows that come back, or the type and text of the failure thrown
 * instead. Faults are planted on the server in faultsAreReported() and lifted both there and after
 * every test function. Data changed by a test, such as a cancelled draft, is not put back for the
 * next one.
 */
#include "backoffice_fixture.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/http_request.h"
#include "core/backoffice/test_session.h"
#include "core/backoffice/transport_service.h"
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"
#include "support/async.h"
#include "support/client_limit.h"
#include "support/fake_platform.h"
#include "support/test_main.h"

#include <QDate>
#include <QTest>

namespace tst_service_integration {

using namespace carvela;
using namespace carvela::test;

class TestServiceIntegration : public QObject {
    Q_OBJECT
private:
    // Held from initTestCase() to cleanupTestCase(). The tests use it without a null check because
    // Qt Test runs none of them once initTestCase() has failed.
    std::unique_ptr<Backoffice> m_server;
    Session m_session;

private slots:
    void initTestCase() {
        FakePlatform fake;
        m_server = startStandIn(fake);
        // Comes before the sign-in because QVERIFY2 returns on failure: a server that did not
        // start is reported with its own error text.
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        m_session = signInDemo();
    }
    void cleanupTestCase() {
        m_server.reset();
        resetProcessState();
    }
    // Runs after each data row too. A failed comparison in faultsAreReported() returns before its
    // own resetFaults(), and without this the next row would meet the old fault.
    void cleanup() { QVERIFY(m_server->resetFaults()); }

    void signIn() {
        QVERIFY(isGuid(m_session.valueOr("Sessao", "")));
        QCOMPARE(m_session.value("Email"), kDemoUser);
        QCOMPARE(m_session.value("Level"), QStringLiteral("7"));
        QVERIFY(!m_session.valueOr("Name", "").isEmpty());
        QVERIFY(isPositiveWholeNumber(m_session.valueOr("Entity", "")));
    }

    void wrongPasswordIsRefused() {
        try {
            await(TransportService::login(kDemoUser, QStringLiteral("wrong")));
            QFAIL("signed in with a wrong password");
        } catch (const ServiceFailure& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Utilizador ou senha inválidos."));
        }
    }

    void testSession() {
        setTestMode(true);
        ApiEndpoint::current().set(ApiEndpoint::testEndpoint());
        const Session test = await(TestAccess::open(QStringLiteral("en-GB")));
        // Mode and endpoint outlive this test, so both go back before the first QCOMPARE: a failed
        // comparison returns at once and would leave later tests on the test endpoint.
        setTestMode(false);
        ApiEndpoint::current().set(ApiEndpoint::defaultEndpoint());
        QCOMPARE(test.value("Test"), QStringLiteral("1"));
        QCOMPARE(test.value("Empresa"), QStringLiteral("x"));
        QCOMPARE(test.value("Level"), QStringLiteral("7"));
        QCOMPARE(test.value("Lingua"), QStringLiteral("en-GB"));
    }

    void everyClientAction() {
        const ClientService service(m_session);
        const QDate today = QDate::currentDate();
        // addMonths() clamps to the last valid day, so on 31 August the range runs from 28 or 29
        // February to 31 October.
        const auto history =
            await(service.history(isoDate(today.addMonths(-6)), isoDate(today.addMonths(2))));
        // Guards the first() calls below, which need a non-empty list.
        QVERIFY(!history.isEmpty());
        QVERIFY(history.first().contains("Agenda"));

        const QString transport = history.first().value("Agenda");
        const Row detail = await(service.detail(transport));
        QCOMPARE(detail.value("Agenda"), transport);
        await(service.files(transport));  // may be empty for this transport

        const ClientSummary summary = await(service.summary());
        QVERIFY(summary.summary.contains("Resumo"));

        const QList<Row> requests = await(service.requests());
        QVERIFY(!requests.isEmpty());
        // The iterator points into requests, so the list must live until Pedido has been read from
        // it; end() means there is no draft to cancel.
        const auto draft = std::find_if(requests.begin(), requests.end(), isDraft);
        QVERIFY(draft != requests.end());
        await(service.cancel(draft->value("Pedido")));

        const auto prices = await(TransportService::combined(m_session));
        QVERIFY(!prices.isEmpty());
        QVERIFY(!prices.first().Combinado.isEmpty());
    }

    // Walks the history until one row has yielded an invoice address and one a file address. They
    // may be different rows: if the first has only files and the third a document number, the loop
    // ends after the third.
    void invoiceAndAttachmentsAddressThePrintAndFileServers() {
        const ClientService service(m_session);
        const QDate today = QDate::currentDate();
        const auto history = await(service.history(isoDate(today.addMonths(-6)), isoDate(today)));
        bool invoiced = false;
        bool attached = false;
        for (const Row& row : history) {
            // The flag is tested first so that no further detail is requested once an invoice was
            // found. An empty or non-numeric Documento_Cliente converts to 0 and counts as not
            // invoiced.
            if (!invoiced &&
                await(service.detail(row.value("Agenda"))).value("Documento_Cliente").toLongLong() >
                    0) {
                const QUrl invoice = await(service.invoice(row.value("Agenda")));
                QCOMPARE(invoice.scheme(), QStringLiteral("https"));
                QVERIFY(invoice.hasQuery());
                invoiced = true;
            }
            if (!attached) {
                for (const Row& file : await(service.files(row.value("Agenda")))) {
                    for (const auto& [key, value] : file.entries()) {
                        // Looks at the values and ignores the keys, so an https address in any
                        // field of the file's row is enough.
                        if (value.startsWith(QLatin1String("https://"))) {
                            attached = true;
                        }
                    }
                }
            }
            if (invoiced && attached)
                break;
        }
        // An empty history fails here as well, since both flags are then still false.
        QVERIFY(invoiced);
        QVERIFY(attached);
    }

    // Each misbehaviour of the peer reaches the caller as its own failure.
    void faultsAreReported_data() {
        // The fault is the JSON handed to the server, the kind names the catch branch expected to
        // run, and the message is compared for "service" alone, so the other kinds leave it empty.
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("O serviço não devolveu uma resposta válida.");
        QTest::newRow("500 with a fault")
            << QByteArray(
                   R"({"action":"Trans.Client.Requests","path":"","kind":"fault500","text":"Servidor em manutenção"})")
            << "service"
            << "Servidor em manutenção";
        QTest::newRow("503 page")
            << QByteArray(
                   R"({"action":"Trans.Client.Requests","path":"","kind":"html503","text":""})")
            << "service" << invalid;
        QTest::newRow("Error text")
            << QByteArray(
                   R"({"action":"Trans.Client.Requests","path":"","kind":"error","text":"Sessão expirada"})")
            << "service"
            << "Sessão expirada";
        // The bare code 1 is not passed on as text: the caller gets the same sentence that
        // wrongPasswordIsRefused() expects.
        QTest::newRow("Error 1")
            << QByteArray(
                   R"({"action":"Trans.Client.Requests","path":"","kind":"error","text":"1"})")
            << "service"
            << "Utilizador ou senha inválidos.";
        QTest::newRow("malformed XML")
            << QByteArray(
                   R"({"action":"Trans.Client.Requests","path":"","kind":"malformed","text":""})")
            << "service" << invalid;
        QTest::newRow("invalid UTF-8")
            << QByteArray(
                   R"({"action":"Trans.Client.Requests","path":"","kind":"badutf8","text":""})")
            << "service" << invalid;
        // The answer is held back 4000 ms while faultsAreReported() allows 1500 ms, so the limit
        // runs out first. Raising that limit past the delay would break this row.
        QTest::newRow("slow")
            << QByteArray(
                   R"({"action":"Trans.Client.Requests","path":"","kind":"slow","text":"","delayMs":4000})")
            << "timeout" << QString();
        // Every answer: the HTTP client sends again when a connection closes unanswered.
        QTest::newRow("dropped")
            << QByteArray(
                   R"({"action":"Trans.Client.Requests","path":"","kind":"drop","text":"","count":-1})")
            << "connection" << QString();
    }
    void faultsAreReported() {
        QFETCH(QByteArray, fault);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QVERIFY(m_server->fault(fault));
        try {
            // The short limit belongs to a client made for this call, so other requests keep their
            // own limit.
            await(ClientService(m_session,
                                {.client = clientWithLimit(std::chrono::milliseconds(1500))})
                      .requests());
            QFAIL("no failure");
        } catch (const ServiceFailure& failure) {
            // Each branch compares its own name with the row's kind, so a failure of the wrong
            // type fails the test even if its text would fit.
            QCOMPARE(kind, QStringLiteral("service"));
            QCOMPARE(failure.message(), message);
        } catch (const TimeoutFailure&) {
            QCOMPARE(kind, QStringLiteral("timeout"));
        } catch (const ConnectionFailure&) {
            QCOMPARE(kind, QStringLiteral("connection"));
        }
        // Once the fault is gone the next request is answered normally again.
        QVERIFY(m_server->resetFaults());
        // Uses a service without the 1500 ms client, and a non-empty list shows that the session
        // outlived the fault.
        QVERIFY(!await(ClientService(m_session).requests()).isEmpty());
    }
};

CARVELA_TEST_GUILESS_MAIN(TestServiceIntegration)
}  // namespace tst_service_integration
#include "tst_service_integration.moc"
