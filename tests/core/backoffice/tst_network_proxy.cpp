#include "core/backoffice/http_request.h"
#include "core/backoffice/network_proxy.h"
#include "core/platform/failure.h"
#include "core/settings/proxy_settings.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/forward_proxy.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QCoro/QCoroTimer>
#include <QNetworkReply>
#include <QTest>
#include <memory>

namespace tst_network_proxy {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kOk = "<r>ok</r>";
// Loopback addresses never go through a proxy: the server goes by a name
// that only the proxy resolves.
const QString kServerName = QStringLiteral("carrier.test");

// The prompt as the user answers it: each answer in turn, nullopt to decline.
struct ScriptedPrompt {
    QList<std::optional<ProxyLogin>> answers;
    QList<ProxyLoginRequest> asked;
};

ProxyPrompt promptFrom(std::shared_ptr<ScriptedPrompt> script) {
    return [script](ProxyLoginRequest request) -> QCoro::Task<std::optional<ProxyLogin>> {
        script->asked << request;
        // An answer takes a moment, as a user does: requests pile up meanwhile.
        co_await QCoro::sleepFor(30ms);
        co_return script->answers.isEmpty() ? std::nullopt : script->answers.takeFirst();
    };
}

ProxySettings manual(quint16 port, const QString& user = {}) {
    ProxySettings settings;
    settings.mode = ProxySettings::Mode::Manual;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.user = user;
    return settings;
}

QCoro::Task<HttpAnswer> post(const QUrl& url) {
    return HttpClient(nullptr, 5s).post(url, {{"Content-Type", "text/xml; charset=utf-8"}}, "<q/>");
}

// The failure a request ends with; nullopt when it succeeds.
std::optional<ProxyFailure> proxyFailureOf(QCoro::Task<HttpAnswer> task) {
    try {
        await(std::move(task));
    } catch (const ProxyFailure& failure) {
        return failure;
    }
    return std::nullopt;
}

}  // namespace

class TestNetworkProxy : public QObject {
    Q_OBJECT
private:
    FakePlatform m_fake{};
    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<ForwardProxy> m_proxy;
    std::shared_ptr<ScriptedPrompt> m_prompt;

    QString proxyName() const { return QStringLiteral("127.0.0.1:%1").arg(m_proxy->port()); }
    QUrl serverUrl() const {
        QUrl url = m_server->url();
        url.setHost(kServerName);
        return url;
    }

private slots:
    void init() {
        m_fake = FakePlatform::install();
        m_server = std::make_unique<LoopbackServer>();
        m_server->setFallback(ScriptedAnswer::xml(kOk));
        m_proxy = std::make_unique<ForwardProxy>();
        m_proxy->mapHost(kServerName);
        m_prompt = std::make_shared<ScriptedPrompt>();
        ProxyLogins::instance().forget();
        ProxyLogins::instance().setPrompt(promptFrom(m_prompt));
        applyProxySettings(manual(m_proxy->port()));
    }
    void cleanup() {
        ProxyLogins::instance().setPrompt({});
        ProxyLogins::instance().forget();
        applyProxySettings(ProxySettings());
        qunsetenv("http_proxy");
        qunsetenv("no_proxy");
    }

    // Requests that meet the proxy's 407 together share one prompt, go again
    // with the login given, and the login serves the rest of the session.
    void oneLoginForTheSession() {
        m_proxy->requireLogin("office", "s3cret");
        m_prompt->answers << ProxyLogin{QStringLiteral("office"), QStringLiteral("s3cret"), true};

        std::vector<QCoro::Task<HttpAnswer>> together;
        for (int i = 0; i < 3; ++i) {
            together.push_back(post(serverUrl()));
        }
        for (auto& task : together) {
            QCOMPARE(await(std::move(task)).body, kOk);
        }
        QCOMPARE(await(post(serverUrl())).body, kOk);

        QCOMPARE(m_prompt->asked.size(), 1);
        QCOMPARE(m_prompt->asked.first().proxy, proxyName());
        QVERIFY(!m_prompt->asked.first().refused);
        QCOMPARE(m_server->requestCount(), 4);  // each once, none lost, none twice
        QCOMPARE(m_proxy->carried().size(), 4);
        QVERIFY(!m_server->lastRequest().header("Proxy-Authorization").size());

        // Kept in the secret store under the proxy and the user, never in the settings.
        QCOMPARE(m_fake.secrets->values.value(ProxyLogins::secretKey(proxyName(), "office")),
                 QStringLiteral("s3cret"));
        for (const QVariant& value : std::as_const(m_fake.settings->values)) {
            QVERIFY(!value.toString().contains(QStringLiteral("s3cret")));
        }
    }

    // Without anyone to answer, the 407 ends as the proxy's own failure,
    // with nothing sent to the peer.
    void declinedLoginIsAProxyFailure() {
        m_proxy->requireLogin("office", "s3cret");
        m_prompt->answers << std::nullopt;

        const auto failure = proxyFailureOf(post(serverUrl()));
        QVERIFY(failure);
        QCOMPARE(failure->problem(), ProxyFailure::Problem::Login);
        QVERIFY(!failure->outcomeUnknown());
        QCOMPARE(m_server->requestCount(), 0);

        // Declined: not asked again for every request, until the next sign-in.
        QVERIFY(proxyFailureOf(post(serverUrl())));
        QCOMPARE(m_prompt->asked.size(), 1);
        ProxyLogins::instance().allowAsking();
        m_prompt->answers << ProxyLogin{QStringLiteral("office"), QStringLiteral("s3cret"), false};
        QCOMPARE(await(post(serverUrl())).body, kOk);
        QCOMPARE(m_prompt->asked.size(), 2);
        QVERIFY(!m_fake.secrets->values.contains(ProxyLogins::secretKey(proxyName(), "office")));
    }

    // A wrong password is refused by the proxy: the prompt comes again and says so.
    void refusedLoginAsksAgain() {
        m_proxy->requireLogin("office", "s3cret");
        m_prompt->answers << ProxyLogin{QStringLiteral("office"), QStringLiteral("wrong"), false}
                          << ProxyLogin{QStringLiteral("office"), QStringLiteral("s3cret"), false};

        QCOMPARE(await(post(serverUrl())).body, kOk);
        QCOMPARE(m_prompt->asked.size(), 2);
        QVERIFY(m_prompt->asked[1].refused);
        QCOMPARE(m_prompt->asked[1].user, QStringLiteral("office"));
        QCOMPARE(m_server->requestCount(), 1);
    }

    // A kept password is used without asking; the manual setting names the user.
    void keptPasswordIsUsed() {
        m_proxy->requireLogin("office", "s3cret");
        applyProxySettings(manual(m_proxy->port(), QStringLiteral("office")));
        m_fake.secrets->values.insert(ProxyLogins::secretKey(proxyName(), "office"), "s3cret");

        QCOMPARE(await(post(serverUrl())).body, kOk);
        QVERIFY(m_prompt->asked.isEmpty());
    }

    // Each way a proxy fails has its own kind; nothing reached the peer.
    void proxyFailures_data() {
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<int>("problem");
        QTest::newRow("down") << 0 << false << int(ProxyFailure::Problem::Refused);
        QTest::newRow("down, tunnel") << 0 << true << int(ProxyFailure::Problem::Unreachable);
        QTest::newRow("502 for a tunnel") << 1 << true << int(ProxyFailure::Problem::BadGateway);
    }
    void proxyFailures() {
        QFETCH(int, setup);
        QFETCH(bool, secure);
        QFETCH(int, problem);
        if (setup == 0) {
            applyProxySettings(manual(LoopbackServer::closedPort()));
        } else {
            m_proxy->setMode(ForwardProxy::Mode::BadGateway);
        }
        QUrl url = serverUrl();
        if (secure) {
            url.setScheme(QStringLiteral("https"));
        }
        const auto failure = proxyFailureOf(post(url));
        QVERIFY(failure);
        QCOMPARE(int(failure->problem()), problem);
        QVERIFY(!failure->outcomeUnknown());
        QCOMPARE(m_server->requestCount(), 0);
    }

    // The desktop's setting: http_proxy is followed, and no_proxy bypasses it.
    // "None" goes straight whatever the desktop says. Straight, the server's
    // name is unknown: only the proxy resolves it.
    void systemSettingAndBypass_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("noProxy");
        QTest::addColumn<int>("throughProxy");
        QTest::newRow("system") << int(ProxySettings::Mode::System) << QByteArray() << 1;
        QTest::newRow("system, bypassed")
            << int(ProxySettings::Mode::System) << QByteArray("example.org,carrier.test") << 0;
        QTest::newRow("none") << int(ProxySettings::Mode::None) << QByteArray() << 0;
    }
    void systemSettingAndBypass() {
        QFETCH(int, mode);
        QFETCH(QByteArray, noProxy);
        QFETCH(int, throughProxy);
        qputenv("http_proxy", m_proxy->url().toEncoded());
        if (!noProxy.isEmpty()) {
            qputenv("no_proxy", noProxy);
        }
        ProxySettings settings;
        settings.mode = ProxySettings::Mode(mode);
        applyProxySettings(settings);

        if (throughProxy) {
            QCOMPARE(await(post(serverUrl())).body, kOk);
        } else {
            QVERIFY_THROWS_EXCEPTION(ConnectionFailure, await(post(serverUrl())));
        }
        QCOMPARE(m_proxy->requests(), throughProxy);
        QCOMPARE(m_server->requestCount(), throughProxy);
    }

    // The choice is kept in the settings store in order; an unusable manual
    // proxy reads as the system's.
    void settingsRoundTrip() {
        ProxySettings settings = manual(3128, QStringLiteral("office"));
        settings.host = QStringLiteral(" proxy.example ");
        await(ProxySettings::store(settings));
        const ProxySettings read = ProxySettings::stored();
        QCOMPARE(read.mode, ProxySettings::Mode::Manual);
        QCOMPARE(read.host, QStringLiteral("proxy.example"));
        QCOMPARE(read.port, 3128);
        QCOMPARE(read.user, QStringLiteral("office"));

        m_fake.settings->values.insert(QString::fromLatin1(keys::proxyHost), "http://bad host/");
        QCOMPARE(ProxySettings::stored().mode, ProxySettings::Mode::System);
    }
};

CARVELA_TEST_GUILESS_MAIN(TestNetworkProxy)
}  // namespace tst_network_proxy

#include "tst_network_proxy.moc"
