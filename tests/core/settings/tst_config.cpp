/*
 * Checks loading and saving of the settings together with their side effects on the current
 * endpoint and the stored password. Each test runs against fake settings and secret stores, which
 * record their writes and removals. Loading reads the stored keys and publishes the resulting
 * endpoint; saving parses the server first, then removes the password if the endpoint changes,
 * then writes the keys. The current endpoint and test mode belong to the whole process, so they
 * are reset around each test.
 */
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/config.h"
#include "core/settings/test_mode.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace tst_config {

using namespace carvela;
using namespace carvela::test;

namespace {
const QString kDefault = QStringLiteral("https://backoffice.carvela-freight.example/service.asmx");
}

class TestConfig : public QObject {
    Q_OBJECT
private:
    // Replaced before every test; the tests reach into its stores both to prepare values and to
    // inspect what was done.
    FakePlatform m_fake{};

private slots:
    void init() {
        m_fake = FakePlatform::install();
        // Comes before the endpoint is set below, so that the reset can't undo that value.
        resetProcessState();
        // Start away from the default so that publishing it is visible.
        ApiEndpoint::current().set(QUrl(QStringLiteral("https://elsewhere.example/service.asmx")));
    }
    // Leaves nothing behind for later code in the same process, such as test mode switched on by
    // one of the tests.
    void cleanup() { resetProcessState(); }

    void emptyStoreLoadsDefaultsAndPublishesDefaultEndpoint() {
        // Created after init has moved the endpoint, so the single signal counted below comes from
        // the load.
        QSignalSpy spy(&ApiEndpoint::current(), &EndpointHolder::changed);
        const Config config = await(Config::load());
        // The default server is the bare host, while the published endpoint is the completed URL.
        QCOMPARE(config, Config{.server = QStringLiteral("backoffice.carvela-freight.example")});
        QCOMPARE(ApiEndpoint::current().text(), kDefault);
        QCOMPARE(spy.count(), 1);
        // Loading defaults must not store them.
        QVERIFY(m_fake.settings->writes.isEmpty());
    }

    void storedValuesAreRead() {
        // The stored names differ from the members in places: "desc" fills description and "lang"
        // fills language.
        m_fake.settings->values = {{"desc", "Mine"},     {"server", "host.example"},
                                   {"https", false},     {"lang", "de-DE"},
                                   {"biometric", false}, {"biometricAutomatic", true},
                                   {"updates", false}};
        const Config config = await(Config::load());
        QCOMPARE(config.description, QStringLiteral("Mine"));
        QCOMPARE(config.server, QStringLiteral("host.example"));
        QVERIFY(!config.https);
        QCOMPARE(config.language, QStringLiteral("de-DE"));
        QVERIFY(!config.biometric);
        QVERIFY(config.biometricAutomatic);
        QVERIFY(!config.updates);
        // A bare host with https off and no "api": plain http and the service path.
        QCOMPARE(ApiEndpoint::current().text(), QStringLiteral("http://host.example/service.asmx"));
    }

    void apiIsPreferredOverServer() {
        m_fake.settings->values = {{"api", "https://a.example/x.asmx"}, {"server", "b.example"}};
        const Config config = await(Config::load());
        // The value of "api" ends up in the server member, and "server" is ignored when both keys
        // exist.
        QCOMPARE(config.server, QStringLiteral("https://a.example/x.asmx"));
        QCOMPARE(ApiEndpoint::current().text(), QStringLiteral("https://a.example/x.asmx"));
    }

    // The old address is recognised under either key and in several spellings: as a full URL, as a
    // bare host, or with blanks and a trailing slash around it.
    void legacyEndpointIsRewritten_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("api, exact") << "api"
                                    << "https://test.carvela-freight.example/service.asmx";
        QTest::newRow("server, bare host") << "server"
                                           << "test.carvela-freight.example";
        QTest::newRow("server, trailing slash") << "server"
                                                << " https://test.carvela-freight.example/ ";
    }
    void legacyEndpointIsRewritten() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        m_fake.settings->values = {{key, stored}};
        const Config config = await(Config::load());
        // Both keys are rewritten, whichever of them held the old address, so the next load can't
        // find it under the other.
        QCOMPARE(m_fake.settings->values.value("api").toString(), kDefault);
        QCOMPARE(m_fake.settings->values.value("server").toString(), kDefault);
        QCOMPARE(config.server, kDefault);
        QCOMPARE(ApiEndpoint::current().text(), kDefault);
    }

    // In test mode neither load nor save may publish an endpoint. The save names another server,
    // yet the password stays, because the endpoint in use doesn't change.
    void testModeLeavesTheCurrentEndpointAlone() {
        setTestMode(true);
        ApiEndpoint::current().set(ApiEndpoint::testEndpoint());
        m_fake.secrets->values.insert("carvela.password", "secret");
        await(Config::load());
        QCOMPARE(ApiEndpoint::current().text(), ApiEndpoint::testEndpoint().toString());
        await(Config::save(Config{.server = QStringLiteral("other.example")}));
        QCOMPARE(ApiEndpoint::current().text(), ApiEndpoint::testEndpoint().toString());
        QVERIFY(m_fake.secrets->values.contains("carvela.password"));
    }

    void unreadableStoreFailsTheLoad() {
        m_fake.settings->failing = true;
        // A store that can't be read must raise an error instead of passing for an empty one with
        // default values.
        QVERIFY_THROWS_EXCEPTION(StateFailure, await(Config::load()));
    }

    void saveWritesEveryKeyInOrder() {
        // The blanks and the final slash are there to show the difference between the two stored
        // forms: "server" keeps the text as typed, while "api" gets the completed URL, with plain
        // http because https is off.
        await(
            Config::save(Config{.server = QStringLiteral(" host.example/api/ "), .https = false}));
        // The list is compared in order, so moving or adding a key in save means changing it here.
        QCOMPARE(m_fake.settings->writes,
                 QStringList({"desc", "server", "api", "https", "lang", "biometric",
                              "biometricAutomatic", "updates"}));
        QCOMPARE(m_fake.settings->values.value("server").toString(),
                 QStringLiteral(" host.example/api/ "));
        QCOMPARE(m_fake.settings->values.value("api").toString(),
                 QStringLiteral("http://host.example/api/service.asmx"));
        QCOMPARE(ApiEndpoint::current().text(),
                 QStringLiteral("http://host.example/api/service.asmx"));
    }

    void whatSaveStoresLoadsAgain_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("endpoint");
        // The endpoint's text shows the escaped space decoded. The escaped slash in the next row
        // must stay escaped, since decoding it would split one path segment into two.
        QTest::newRow("escaped space") << "http://host.example/my%20api/"
                                       << "http://host.example/my api/service.asmx";
        QTest::newRow("escaped slash") << "host.example/a%2Fb"
                                       << "https://host.example/a%2Fb/service.asmx";
        QTest::newRow("non-ASCII path") << "host.example/Zürich"
                                        << "https://host.example/Zürich/service.asmx";
    }
    void whatSaveStoresLoadsAgain() {
        QFETCH(QString, server);
        QFETCH(QString, endpoint);
        await(Config::save(Config{.server = server}));
        QCOMPARE(ApiEndpoint::current().text(), endpoint);
        // Moves the endpoint away, so the final comparison can only succeed if load publishes the
        // stored address itself.
        ApiEndpoint::current().set(QUrl(QStringLiteral("https://elsewhere.example/service.asmx")));
        await(Config::load());
        QCOMPARE(ApiEndpoint::current().text(), endpoint);
    }

    void passwordIsDeletedOnlyWhenTheEndpointChanges_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("kept");
        QTest::newRow("same endpoint") << "elsewhere.example" << true;
        // Endpoints are compared after parsing, not as typed: the final slash is dropped and the
        // result equals the endpoint set in init.
        QTest::newRow("same endpoint, written out")
            << "https://elsewhere.example/service.asmx/" << true;
        QTest::newRow("other endpoint") << "new.example" << false;
    }
    void passwordIsDeletedOnlyWhenTheEndpointChanges() {
        QFETCH(QString, server);
        QFETCH(bool, kept);
        // The password belongs to the endpoint in use, so it may survive a save only if that
        // endpoint stays the same.
        m_fake.secrets->values.insert("carvela.password", "secret");
        await(Config::save(Config{.server = server}));
        QCOMPARE(m_fake.secrets->values.contains("carvela.password"), kept);
        if (!kept) {
            // Deleted before any key is written.
            QCOMPARE(m_fake.secrets->log, QStringList{"remove:carvela.password"});
        }
    }

    // The address has to be parsed before anything is touched. Otherwise a refused save could
    // leave some keys written, or the password gone while the old endpoint is still in use.
    void unparsableServerWritesAndDeletesNothing() {
        m_fake.secrets->values.insert("carvela.password", "secret");
        QVERIFY_THROWS_EXCEPTION(FormatFailure, await(Config::save(Config{.server = "ftp://x"})));
        QVERIFY(m_fake.settings->writes.isEmpty());
        QVERIFY(m_fake.secrets->log.isEmpty());
    }
};

CARVELA_TEST_GUILESS_MAIN(TestConfig)
}  // namespace tst_config
#include "tst_config.moc"
