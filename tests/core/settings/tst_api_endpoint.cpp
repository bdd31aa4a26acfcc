/*
 * Checks how a typed server address becomes the full service URL, and that the holder of an
 * endpoint announces real changes only. parse takes the text and an https flag, and either
 * completes the address or throws a FormatFailure. Both outcomes share one data table, in which an
 * empty expected value stands for the failure.
 */
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace tst_api_endpoint {

using namespace carvela;

class TestApiEndpoint : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("https");
        QTest::addColumn<QString>("expected");  // empty: a failure
        QTest::newRow("bare host, https")
            << "host.example" << true << "https://host.example/service.asmx";
        QTest::newRow("bare host, http")
            << "host.example" << false << "http://host.example/service.asmx";
        QTest::newRow("port and path") << "http://host.example:8080/api/" << true
                                       << "http://host.example:8080/api/service.asmx";
        // The flag matters only when no scheme is typed: this result equals the one above with the
        // flag on.
        QTest::newRow("port and path, https off") << "http://host.example:8080/api/" << false
                                                  << "http://host.example:8080/api/service.asmx";
        // Every slash at the end goes before the service name is added, so no empty path segment
        // is left.
        QTest::newRow("trailing slashes")
            << "https://host.example/a//" << true << "https://host.example/a/service.asmx";
        // A path that already ends in the service name is kept, in the case it was typed.
        QTest::newRow("asmx in any case") << "https://host.example/X/Service.ASMX" << false
                                          << "https://host.example/X/Service.ASMX";
        QTest::newRow("blanks around") << "  host.example \n"
                                       << true << "https://host.example/service.asmx";
        QTest::newRow("scheme upper case")
            << "HTTPS://host.example" << true << "https://host.example/service.asmx";
        QTest::newRow("ftp") << "ftp://host.example" << true << "";
        QTest::newRow("user information") << "https://user:pw@host.example" << true << "";
        // A part that is present but empty is refused like a filled one; the same goes for the
        // lone "?" and "#" below.
        QTest::newRow("empty user information") << "https://@host.example" << true << "";
        QTest::newRow("query") << "https://host.example/?a=1" << true << "";
        QTest::newRow("empty query") << "https://host.example/?" << true << "";
        QTest::newRow("empty fragment") << "https://host.example/#" << true << "";
        // Refused rather than resolved to "/b".
        QTest::newRow("dot-dot segment") << "https://host.example/a/../b" << true << "";
        QTest::newRow("white space only") << " \t " << true << "";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("no host") << "https:///path" << true << "";
    }

    void parse() {
        QFETCH(QString, input);
        QFETCH(bool, https);
        QFETCH(QString, expected);
        if (expected.isEmpty()) {
            try {
                ApiEndpoint::parse(input, https);
                // Reached only if parse returned normally. Another kind of exception isn't caught
                // here and fails the test too.
                QFAIL("accepted");
            } catch (const FormatFailure& failure) {
                // The message is the short word "API", whatever made the address unacceptable.
                QCOMPARE(failure.message(), QStringLiteral("API"));
            }
        } else {
            QCOMPARE(ApiEndpoint::parse(input, https).toString(), expected);
        }
    }

    void holderNotifiesOnlyRealChanges() {
        EndpointHolder holder(QUrl(QStringLiteral("https://a.example/service.asmx")));
        QSignalSpy spy(&holder, &EndpointHolder::changed);
        // An equal URL must stay silent, so listeners don't react to a save that changed nothing.
        holder.set(QUrl(QStringLiteral("https://a.example/service.asmx")));
        QCOMPARE(spy.count(), 0);
        holder.set(QUrl(QStringLiteral("https://b.example/service.asmx")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(holder.text(), QStringLiteral("https://b.example/service.asmx"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestApiEndpoint)
}  // namespace tst_api_endpoint
#include "tst_api_endpoint.moc"
