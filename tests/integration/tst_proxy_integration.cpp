/*
 * Runs the client against a local back office that is reached under a host name only a local
 * forward proxy resolves, and checks both what gets through and how failures are reported. The
 * slots share one server, one proxy and one count of login prompts, and Qt Test runs them in the
 * order they are declared. That order matters: the TLS slot triggers the one login prompt, the
 * next slot expects the count still to be 1, and the last one swaps in broken proxies before it
 * puts the working one back.
 */
#include "backoffice_fixture.h"

#include "core/assistant/tessel_service.h"
#include "core/backoffice/client_service.h"
#include "core/backoffice/http_request.h"
#include "core/backoffice/network_proxy.h"
#include "core/backoffice/session_view.h"
#include "core/backoffice/transport_service.h"
#include "core/finance/finance_service.h"
#include "core/finance/month_end_pack.h"
#include "core/platform/failure.h"
#include "core/profile/entity_profile_service.h"
#include "core/requests/request_form_state.h"
#include "core/settings/api_endpoint.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/forward_proxy.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QDate>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

namespace tst_proxy_integration {

using namespace carvela;
using namespace carvela::test;

namespace {
// The carrier's name in this office: only the proxy can resolve it, so
// nothing reaches the stand-in but through the proxy.
const QString kCarrier = QStringLiteral("carrier.test");
}  // namespace

class TestProxyIntegration : public QObject {
    Q_OBJECT
private:
    FakePlatform m_fake{};
    std::unique_ptr<Backoffice> m_server;
    std::unique_ptr<ForwardProxy> m_proxy;
    // Counts login prompts over the whole class and is not reset between slots, so a later slot
    // that still reads 1 proves the login was remembered.
    int m_asked = 0;

    // Swaps only the host, so scheme, port and path stay those of the running server; a name
    // without the right port would open a tunnel to nothing.
    QUrl carrier(const QString& path) const {
        QUrl url = m_server->url(path);
        url.setHost(kCarrier);
        return url;
    }
    // Applies to the process, not to one client, so whatever is sent afterwards uses this port
    // until the next call. The failure slot relies on that to change proxies under services that
    // take no proxy argument.
    void useProxy(quint16 port) {
        ProxySettings manual;
        manual.mode = ProxySettings::Mode::Manual;
        manual.host = QStringLiteral("127.0.0.1");
        manual.port = port;
        applyProxySettings(manual);
    }
    // Every tunnel the proxy opened went to the carrier.
    bool onlyTheCarrierWasCarried() const {
        // Tunnels are compared as host and port, such as "carrier.test:50123". The count of that
        // target must equal the size of the whole list, so one tunnel elsewhere gives 3 against 4
        // and fails. The emptiness check is needed because with no tunnels at all 0 would equal 0
        // and a bypassed proxy would pass.
        const QString target = QStringLiteral("%1:%2").arg(kCarrier).arg(m_server->base().port());
        return !m_proxy->carried().isEmpty() &&
               m_proxy->carried().count(target) == m_proxy->carried().size();
    }

private slots:
    void initTestCase() {
        m_fake = FakePlatform::install();
        m_server = std::make_unique<Backoffice>(QStringList{"--public-host", kCarrier});
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        m_proxy = std::make_unique<ForwardProxy>();
        m_proxy->mapHost(kCarrier);
        m_proxy->requireLogin("office", "s3cret");
        // The endpoints must carry the proxy-only name before anything is sent; an address of the
        // server itself would not show whether the proxy was used.
        ApiEndpoint::overrideFixedEndpoints(carrier("/service.asmx"),
                                            carrier("/test/service.asmx"));
        ApiEndpoint::current().set(carrier("/service.asmx"));
        m_fake.settings->values.insert("api", carrier("/service.asmx").toString());
        useProxy(m_proxy->port());
        // A login remembered from before would satisfy the proxy without a prompt, and m_asked
        // would stay at 0.
        ProxyLogins::instance().forget();
        // The outer function is an ordinary one that counts at the moment it is called; the inner
        // one is the coroutine that yields the login. The inner lambda captures nothing, so its
        // closure may be destroyed while the coroutine is still pending.
        ProxyLogins::instance().setPrompt([this](ProxyLoginRequest) {
            ++m_asked;
            return []() -> QCoro::Task<std::optional<ProxyLogin>> {
                co_return ProxyLogin{QStringLiteral("office"), QStringLiteral("s3cret"), false};
            }();
        });
    }
    void cleanupTestCase() {
        // The prompt holds this object's pointer, so it is taken out before the object goes. Login
        // and proxy settings are process-wide too and are put back before the server stops.
        ProxyLogins::instance().setPrompt({});
        ProxyLogins::instance().forget();
        applyProxySettings(ProxySettings());
        m_server.reset();
        resetProcessState();
    }

    // Through the tunnel the certificate is checked as without a proxy: a
    // name the server's certificate does not hold fails the handshake, and
    // that is not the proxy's failure.
    void tlsIsCheckedEndToEnd() {
        // The proxy must be able to resolve this name as well, or the request would fail at the
        // proxy and never get as far as the certificate.
        m_proxy->mapHost(QStringLiteral("other.test"));
        QUrl other = carrier("/service.asmx");
        other.setHost(QStringLiteral("other.test"));
        try {
            await(HttpClient().post(other, {}, "<q/>"));
            QFAIL("a certificate for another name was taken");
        } catch (const ProxyFailure& failure) {
            // Blame laid on the proxy is caught ahead of the plain connection failure and fails
            // the test, because the tunnel itself worked.
            QFAIL(qPrintable(QStringLiteral("the proxy was blamed: ") + failure.message()));
        } catch (const ConnectionFailure& failure) {
            QCOMPARE(failure.networkError(), int(QNetworkReply::SslHandshakeFailedError));
        }
        // The tunnel was opened, so the handshake failed beyond the proxy. The exact list also
        // relies on this slot running first, with no earlier tunnel recorded.
        QCOMPARE(m_proxy->carried(),
                 QStringList{QStringLiteral("other.test:%1").arg(m_server->base().port())});
        QVERIFY(m_proxy->challenges() >= 1);
        QCOMPARE(m_asked, 1);
    }

    // Sign-in, a list, a change, the assistant's stream and a printable copy
    // all go through the proxy, whose login is asked once.
    void everyPathGoesThroughTheProxy() {
        QVERIFY(m_server->resetData());
        // Drops the "other.test" tunnel of the slot before, which would otherwise make
        // onlyTheCarrierWasCarried() false.
        m_proxy->resetCounts();
        const Session session = signInDemo();
        const ClientService service(session);
        const QDate today = QDate::currentDate();
        const QList<Row> history =
            await(service.history(isoDate(today.addMonths(-6)), isoDate(today)));
        QVERIFY(!history.isEmpty());

        const QList<Row> requests = await(service.requests());
        const auto draft = std::find_if(requests.begin(), requests.end(), isDraft);
        QVERIFY(draft != requests.end());
        await(service.cancel(draft->value("Pedido")));
        QCOMPARE(m_server->received("Trans.Client.Cancel"), 1);

        TesselService assistant({}, {}, {carrier("/stream"), carrier("/service.asmx")});
        const TesselAnswer answer =
            await(assistant.ask("rapido", QStringLiteral("Quais são os próximos transportes?"),
                                session, [](const QString&) {}));
        QVERIFY(!answer.text.isEmpty() || !answer.documents.isEmpty());

        // Stays empty when no row of the history has a document; its host is then empty too, and
        // the comparison after the loop fails instead of the copy being skipped unnoticed.
        QUrl invoice;
        for (const Row& row : history) {
            // Text that is empty or not a number converts to 0, so such rows are passed over and
            // the first positive document number ends the search.
            if (await(service.detail(row.value("Agenda"))).value("Documento_Cliente").toLongLong() >
                0) {
                invoice = await(service.invoice(row.value("Agenda")));
                break;
            }
        }
        QCOMPARE(invoice.host(), kCarrier);
        // A PDF begins with this signature, so an error page delivered in its place does not pass.
        QVERIFY(await(fetchPrintableCopy(invoice, nullptr)).startsWith("%PDF-"));

        QCOMPARE(m_asked, 1);  // asked before, in this session: not again
        QVERIFY2(onlyTheCarrierWasCarried(), qPrintable(m_proxy->carried().join(' ')));
    }

    // A proxy that is down, and one that cannot reach the carrier, are
    // reported as the proxy's failures.
    void proxyFailures() {
        // Signed in while the working proxy is still set: the services further down need a
        // session, and none can be had once the proxies are broken.
        const Session session = await(TransportService::login(kDemoUser, kDemoPassword));
        useProxy(LoopbackServer::closedPort());
        try {
            signInDemo();
            QFAIL("signed in through a proxy that is down");
        } catch (const ProxyFailure& failure) {
            // Which of the two is reported for a closed port is left open, but the outcome must be
            // known, since no request can have left.
            QVERIFY(failure.problem() == ProxyFailure::Problem::Refused ||
                    failure.problem() == ProxyFailure::Problem::Unreachable);
            QVERIFY(!failure.outcomeUnknown());
        }
        // Another proxy, whose upstream is down: no tunnel is kept to it.
        ForwardProxy cut;
        cut.setMode(ForwardProxy::Mode::BadGateway);
        useProxy(cut.port());
        try {
            signInDemo();
            QFAIL("signed in through a proxy that answers 502");
        } catch (const ProxyFailure& failure) {
            QCOMPARE(failure.problem(), ProxyFailure::Problem::BadGateway);
        }
        // One request means the sign-in was not tried again after the 502.
        QCOMPARE(cut.requests(), 1);

        // What the pages with failure texts of their own call: each passes
        // the proxy's failure on, for the page to word it.
        const auto byTheProxy = [](auto task) {
            // True only for a bad gateway reported as the proxy's failure. Another problem,
            // another exception or a call that succeeds gives false, and a foreign exception is
            // logged so the failed check can be understood.
            try {
                await(std::move(task));
            } catch (const ProxyFailure& failure) {
                return failure.problem() == ProxyFailure::Problem::BadGateway;
            } catch (const std::exception& other) {
                qWarning() << "not the proxy's failure:" << other.what();
            }
            return false;
        };
        const QDate today = QDate::currentDate();
        // The temporary service lives until the end of the full expression, which includes the
        // waiting inside byTheProxy, so the task does not outlive it.
        QVERIFY(byTheProxy(
            FinanceService(session).read({}, false, isoDate(today.addMonths(-1)), isoDate(today))));
        // The number needs no matching record, as the 502 comes before the back office is asked.
        QVERIFY(byTheProxy(ClientService(session).invoice(QStringLiteral("4120"))));
        EntityProfileService profile(session);
        QVERIFY(byTheProxy(profile.load()));
        TesselService assistant;
        QVERIFY(byTheProxy(
            assistant.ask("rapido", QStringLiteral("Olá"), session, [](const QString&) {})));
        // Unlike the calls above, a save does not throw here: postSave turns the failure into an
        // outcome, and the proxy's problem has to survive in it as a field.
        const SaveOutcome saved = await(postSave(
            [](QString action, SoapParameters parameters, QString key) {
                return CustomerSoap().call(std::move(action), std::move(parameters),
                                           std::move(key));
            },
            QStringLiteral("Trans.Client.Save"), {}, SessionView::of(session).sessionKey));
        QCOMPARE(saved.result, SaveOutcome::Result::Failed);
        QCOMPARE(saved.proxyProblem, std::optional(ProxyFailure::Problem::BadGateway));
        // The second proxy is destroyed when this slot ends, so the settings must stop pointing at
        // its port.
        useProxy(m_proxy->port());
    }
};

CARVELA_TEST_GUILESS_MAIN(TestProxyIntegration)
}  // namespace tst_proxy_integration

#include "tst_proxy_integration.moc"
