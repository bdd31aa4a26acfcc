#include "core/backoffice/soap_client.h"
#include "core/backoffice/soap_verdict.h"
#include "support/answers.h"
#include "support/fake_platform.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_soap_verdict {

using namespace carvela;
using namespace carvela::test;

namespace {

// The three peers' readings, by name.
SoapReading reading(const QString& peer) {
    SoapReading how;
    how.sessionKey = kTestGuid;
    if (peer == QLatin1String("record")) {
        how.statusFirst = true;
        how.firstFault = true;
    } else if (peer == QLatin1String("rating")) {
        how.sessionKey = QString::fromLatin1(nilGuid);
        how.statusFirst = true;
        how.strictUtf8 = true;
        how.nestedResult = true;
    }
    return how;
}

QString kindName(SoapVerdict::Kind kind) {
    switch (kind) {
        case SoapVerdict::Kind::Accepted:
            return QStringLiteral("accepted");
        case SoapVerdict::Kind::Unreadable:
            return QStringLiteral("unreadable");
        case SoapVerdict::Kind::Status:
            return QStringLiteral("status");
        case SoapVerdict::Kind::Fault:
            return QStringLiteral("fault");
        case SoapVerdict::Kind::Refused:
            return QStringLiteral("refused");
    }
    return QString();
}

}  // namespace

// The one fault mapper: what each peer's reading makes of the same answers.
class TestSoapVerdict : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FakePlatform::install(); }

    void verdicts_data() {
        QTest::addColumn<QString>("peer");  // actions, record or rating
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unknown");
        const QByteArray fault = soapFault("Servidor em manutenção");
        const QByteArray html = "<html><p>Bad gateway";
        for (const char* peer : {"actions", "record", "rating"}) {
            const QString p = QString::fromLatin1(peer);
            QTest::addRow("%s: success", peer)
                << p << 200 << soapSuccess("<Pedido>7</Pedido>") << "accepted"
                << "" << false;
            QTest::addRow("%s: fault", peer) << p << 200 << fault << "fault"
                                             << "Servidor em manutenção" << false;
            QTest::addRow("%s: first Error text", peer)
                << p << 200 << soapAnswer("<Error>0</Error><Error> 4 </Error><Error>9</Error>")
                << "refused"
                << "4" << false;
            QTest::addRow("%s: not XML", peer) << p << 200 << QByteArray("<a>") << "unreadable"
                                               << "" << true;
        }
        // An error page that is not XML: unreadable for the actions (the body
        // decides first), a status for the peers that look at it first.
        QTest::newRow("actions: 503 page") << "actions" << 503 << html << "unreadable"
                                           << "" << true;
        QTest::newRow("record: 503 page") << "record" << 503 << html << "status"
                                          << "" << true;
        QTest::newRow("rating: 503 page") << "rating" << 503 << html << "status"
                                          << "" << true;
        // A fault with an error status: the back office refused, the outcome is known.
        QTest::newRow("actions: 500 fault") << "actions" << 500 << fault << "fault"
                                            << "Servidor em manutenção" << false;
        QTest::newRow("record: 500 fault") << "record" << 500 << fault << "status"
                                           << "" << false;
        QTest::newRow("actions: 502 XML") << "actions" << 502 << soapSuccess("") << "status"
                                          << "" << true;
        // The session key sent is no error; the rating's is the nil key.
        QTest::newRow("actions: session key")
            << "actions" << 200 << soapAnswer("<Error>" + kTestGuid.toUtf8() + "</Error>")
            << "accepted"
            << "" << false;
        QTest::newRow("rating: nil key")
            << "rating" << 200 << soapAnswer("<Error>" + QByteArray(nilGuid) + "</Error>")
            << "accepted"
            << "" << false;
        // The rating's errors may sit in MobResult's own document.
        QTest::newRow("rating: nested Error")
            << "rating" << 200
            << QByteArray(
                   "<r><MobResult>&lt;x&gt;&lt;Error&gt;Pergunta em falta&lt;/Error&gt;"
                   "&lt;/x&gt;</MobResult></r>")
            << "refused"
            << "Pergunta em falta" << false;
        QTest::newRow("rating: nested not XML")
            << "rating" << 200 << QByteArray("<r><MobResult>&lt;x</MobResult></r>") << "unreadable"
            << "" << true;
        // The record takes any text in its first faultstring, blanks too.
        QTest::newRow("record: blank fault")
            << "record" << 200 << QByteArray("<r><faultstring> </faultstring></r>") << "fault"
            << " " << false;
        QTest::newRow("actions: blank fault")
            << "actions" << 200 << QByteArray("<r><faultstring> </faultstring></r>") << "accepted"
            << "" << false;
    }
    void verdicts() {
        QFETCH(QString, peer);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, unknown);
        const SoapVerdict verdict = readSoapAnswer(
            {status, QByteArrayLiteral("text/xml; charset=utf-8"), body}, reading(peer));
        QCOMPARE(kindName(verdict.kind), kind);
        QCOMPARE(verdict.text, text);
        QCOMPARE(verdict.outcome == Outcome::Unknown, unknown);
        QCOMPARE(verdict.document.has_value(), kind == QLatin1String("accepted"));
    }

    // The actions' answers are decoded by the charset they name; the rating's
    // peer is read as UTF-8 whatever its type says.
    void charsets() {
        const HttpAnswer latin1{200, QByteArrayLiteral("text/xml; charset=iso-8859-1"),
                                QByteArray("<r><Name>Jo\xE3o</Name></r>")};
        const SoapVerdict actions = readSoapAnswer(latin1, reading("actions"));
        QCOMPARE(kindName(actions.kind), QStringLiteral("accepted"));
        QCOMPARE(CustomerSoap::value(*actions.document, u"Name"), QStringLiteral("Jo\u00E3o"));
        QCOMPARE(kindName(readSoapAnswer(latin1, reading("rating")).kind),
                 QStringLiteral("unreadable"));
    }

    // The record's success is an Error of "0", never silence; the rating's a MobResult.
    void whatSuccessCarries() {
        const SoapVerdict zero =
            readSoapAnswer({200, "text/xml", soapAnswer("<Error>0</Error><Result>ok</Result>")},
                           reading("record"));
        QVERIFY(zero.zeroSeen);
        const SoapVerdict silent =
            readSoapAnswer({200, "text/xml", soapAnswer("<Result>ok</Result>")}, reading("record"));
        QVERIFY(!silent.zeroSeen);
        const SoapVerdict rated = readSoapAnswer(
            {200, "text/xml", QByteArray("<r><MobResult> 12 </MobResult></r>")}, reading("rating"));
        QCOMPARE(rated.result, QStringLiteral("12"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestSoapVerdict)
}  // namespace tst_soap_verdict
#include "tst_soap_verdict.moc"
