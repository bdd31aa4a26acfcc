/*
 * Runs two sign-in paths, TransportService::login and TestAccess::open, against a loopback back
 * office that answers with scripted SOAP envelopes. loginAnswer turns an Answer into such an
 * envelope; a test changes a field or two, queues the result on m_server and checks the bytes
 * sent, the Session built or the message of the failure. An answer has to be queued before the
 * awaited call that consumes it. The test-session cases also set test mode and the endpoint first,
 * because open depends on both.
 */
#include "core/backoffice/soap_client.h"
#include "core/backoffice/test_session.h"
#include "core/backoffice/transport_service.h"
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/loopback_backoffice.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QTest>
#include <memory>

namespace tst_sign_in {

using namespace carvela;
using namespace carvela::test;

namespace {

// Lower-case on purpose: toUpper() then gives a different text, so a test can tell whether the
// case of the key survives.
const QString kGuid = QStringLiteral("6f1c2b3a-0d4e-4f5a-9b8c-7d6e5f4a3b2c");

// The defaults make an answer that login accepts, so a row that changes one field is refused for
// that field alone. Designated initialisers must follow the order of declaration here: session,
// entity, enterprise, level, langue.
struct Answer {
    QString session = kGuid;
    QString entity = QStringLiteral("412");
    QString enterprise = QStringLiteral("TRX");
    QString level = QStringLiteral("7");
    QString langue = QStringLiteral("pt-PT");
};

}  // namespace

}  // namespace tst_sign_in
// The macro specialises a template of Qt's at global scope, so the namespace closes before it and
// opens again after it. It lets an Answer travel as a column of test data.
Q_DECLARE_METATYPE(tst_sign_in::Answer)
namespace tst_sign_in {

namespace {

// Values are put in unescaped, so a field containing < or & would break the XML itself. The blanks
// around u77 are deliberate: the expected sessions hold it trimmed.
QByteArray loginAnswer(const Answer& a) {
    return QStringLiteral(
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
               "<MobResponse xmlns=\"https://ws.example/\"><MobResult><xml>"
               "<Error>0</Error><Session>%1</Session><Entity>%2</Entity><user> u77 </user>"
               "<Enterprise>%3</Enterprise><Server>srv2</Server><Name>Transportes Ria</Name>"
               "<level>%4</level><Country>PT</Country><VatNumber>501234567</VatNumber>"
               "<Langue>%5</Langue></xml></MobResult></MobResponse></soap:Body></soap:Envelope>")
        .arg(a.session, a.entity, a.enterprise, a.level, a.langue)
        .toUtf8();
}

}  // namespace

class TestSignIn : public QObject {
    Q_OBJECT
private:
    // login is given no endpoint, so its tests count on this server being the one the service
    // posts to.
    std::unique_ptr<LoopbackBackoffice> m_server;

    // Gives the message of the failure login ends with, or an empty text on success, so comparing
    // with a message also fails when login wrongly succeeds. It catches the base Failure: the
    // exact type of the exception is not checked.
    QString loginFailure() {
        try {
            await(TransportService::login(QStringLiteral("a@b.pt"), QStringLiteral("x")));
        } catch (const Failure& failure) {
            return failure.message();
        }
        return QString();
    }

private slots:
    void init() { m_server = std::make_unique<LoopbackBackoffice>(); }
    // Frees the server before the next init builds another; assignment in init alone would
    // construct the new one while the old still ran.
    void cleanup() { m_server.reset(); }

    void loginSendsItsParametersInOrderWithoutSession() {
        m_server->enqueue(ScriptedAnswer::xml(loginAnswer({})));
        await(TransportService::login(QStringLiteral(" ana@ria.pt "), QStringLiteral("p<w")));
        // The e-mail goes out with its blanks, though the session keeps it trimmed, as the next
        // test shows.
        const QByteArray body = m_server->lastRequest().body;
        QVERIFY(body.contains("<Session>00000000-0000-0000-0000-000000000000</Session>"));
        // One unbroken stretch from Action to the closing tag, so a missing, extra or reordered
        // parameter fails. The password p<w has to arrive as p&lt;w.
        QVERIFY2(body.contains("<Action>Entity.User.Login</Action><Services>CarvelaApp</Services>"
                               "<Email> ana@ria.pt </Email><Password>p&lt;w</Password>"
                               "<CelularId>Mobile</CelularId></xml>"),
                 body.constData());
    }

    void loginBuildsTheSessionInItsKeyOrder() {
        // Upper-case hexadecimal is accepted and kept; Langue gives the code.
        const QString upper = kGuid.toUpper();
        m_server->enqueue(ScriptedAnswer::xml(
            loginAnswer({.session = upper, .langue = QStringLiteral("en-US")})));
        const Session session =
            await(TransportService::login(QStringLiteral(" ana@ria.pt "), QStringLiteral("x")));
        // Lists compare in order, so the sequence of keys counts as well as the values. The e-mail
        // comes from the argument, since the answer has none, and en-US ends up as US.
        const QList<Session::Entry> expected = {
            {"Sessao", upper},           {"Entity", "412"},  {"User", "u77"},
            {"Email", "ana@ria.pt"},     {"Empresa", "TRX"}, {"Server", "srv2"},
            {"Name", "Transportes Ria"}, {"Level", "7"},     {"Country", "PT"},
            {"VatNumber", "501234567"},  {"Lingua", "US"},
        };
        QCOMPARE(session.entries(), expected);
    }

    void loginRejectsAnswersWithoutAValidSession_data() {
        QTest::addColumn<Answer>("answer");
        // Well formed, and accepted by isGuid in guidPattern, so login has to refuse the nil key
        // by a check of its own.
        QTest::newRow("nil GUID") << Answer{.session = QString::fromLatin1(nilGuid)};
        // The right 32 digits but no hyphens.
        QTest::newRow("not a GUID")
            << Answer{.session = QStringLiteral("6f1c2b3a0d4e4f5a9b8c7d6e5f4a3b2c")};
        QTest::newRow("GUID with braces") << Answer{.session = "{" + kGuid + "}"};
        QTest::newRow("empty session") << Answer{.session = QString()};
        QTest::newRow("entity 0") << Answer{.entity = QStringLiteral("0")};
        QTest::newRow("entity not a number") << Answer{.entity = QStringLiteral("abc")};
        QTest::newRow("entity negative") << Answer{.entity = QStringLiteral("-4")};
        QTest::newRow("enterprise ?") << Answer{.enterprise = QStringLiteral("?")};
        QTest::newRow("enterprise empty") << Answer{.enterprise = QString()};
    }
    void loginRejectsAnswersWithoutAValidSession() {
        QFETCH(Answer, answer);
        m_server->enqueue(ScriptedAnswer::xml(loginAnswer(answer)));
        QCOMPARE(loginFailure(),
                 QStringLiteral("O login não devolveu uma sessão válida da entidade."));
    }

    void aRejectedPasswordIsReported() {
        // A bare document without an envelope is enough: the Error value is found all the same,
        // and 1 stands for a rejected user or password.
        m_server->enqueue(ScriptedAnswer::xml("<r><Error>1</Error></r>"));
        QCOMPARE(loginFailure(), QStringLiteral("Utilizador ou senha inválidos."));
    }

    void guidPattern_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("guid");
        QTest::newRow("lower") << kGuid << true;
        QTest::newRow("mixed") << "6F1c2b3a-0D4e-4f5a-9b8c-7d6e5f4a3B2c" << true;
        QTest::newRow("nil") << QString::fromLatin1(nilGuid) << true;
        QTest::newRow("short group") << "6f1c2b3-0d4e-4f5a-9b8c-7d6e5f4a3b2c" << false;
        QTest::newRow("not hex") << "6f1c2b3g-0d4e-4f5a-9b8c-7d6e5f4a3b2c" << false;
        // In many regular expressions $ also matches just before a final line feed; this row fails
        // a pattern that relies on it.
        QTest::newRow("trailing line feed") << kGuid + "\n" << false;
    }
    void guidPattern() {
        QFETCH(QString, text);
        QFETCH(bool, guid);
        QCOMPARE(isGuid(text), guid);
    }

    // Each row breaks one of the two conditions and meets the other, so neither check can stand in
    // for the other.
    void testSessionIsRefusedWithoutSending_data() {
        QTest::addColumn<bool>("mode");
        QTest::addColumn<bool>("testEndpoint");
        QTest::newRow("test mode off") << false << true;
        QTest::newRow("configured endpoint current") << true << false;
    }
    void testSessionIsRefusedWithoutSending() {
        QFETCH(bool, mode);
        QFETCH(bool, testEndpoint);
        // Declared before the context so that it is destroyed after it: the client in the context
        // is built on a pointer to this manager.
        LoopbackManager manager(*m_server);
        const BackofficeContext context{.client = std::make_shared<HttpClient>(&manager)};
        setTestMode(mode);
        ApiEndpoint::current().set(testEndpoint ? ApiEndpoint::testEndpoint() : m_server->url());
        try {
            await(TestAccess::open(QStringLiteral("pt-PT"), context));
            QFAIL("the test session opened");
        } catch (const FormatFailure& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Test API not selected"));
        }
        // Runs the event loop for a moment, so a request sent late would still be counted below.
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(), 0);
        QVERIFY(manager.requestedUrls.isEmpty());
    }

    void testSessionOpensOnTheTestEndpoint() {
        LoopbackManager manager(*m_server);
        const BackofficeContext context{.client = std::make_shared<HttpClient>(&manager)};
        setTestMode(true);
        ApiEndpoint::current().set(ApiEndpoint::testEndpoint());
        // Upper-case X is accepted as the test enterprise and appears in the session as x.
        m_server->enqueue(ScriptedAnswer::xml(loginAnswer({.enterprise = QStringLiteral("X")})));
        const Session session = await(TestAccess::open(QStringLiteral("de-DE"), context));
        // The manager records the address that was asked for while the loopback server receives
        // the request, so the test endpoint itself is not contacted.
        QCOMPARE(manager.requestedUrls, QList<QUrl>{ApiEndpoint::testEndpoint()});
        const QByteArray body = m_server->lastRequest().body;
        QVERIFY(body.contains("<Session>00000000-0000-0000-0000-000000000000</Session>"));
        QVERIFY(body.contains("<Action>Trans.Test.Login</Action><Profile>Client</Profile></xml>"));
        // Other keys and another order than after login: no Email or VatNumber, and Test and
        // Partner added. Lingua is the language passed to open, de-DE, not the pt-PT of the
        // answer.
        const QList<Session::Entry> expected = {
            {"Sessao", kGuid}, {"User", "u77"},   {"Name", "Transportes Ria"},
            {"Empresa", "x"},  {"Entity", "412"}, {"Server", "srv2"},
            {"Level", "7"},    {"Country", "PT"}, {"Lingua", "de-DE"},
            {"Test", "1"},     {"Partner", "0"},
        };
        QCOMPARE(session.entries(), expected);
    }

    // The rows after the first set the enterprise to x, so that they are refused for their other
    // field. Level 1 is refused where the default 7 passes.
    void testSessionRejectsOtherEntities_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("enterprise not x") << Answer{.enterprise = QStringLiteral("TRX")};
        QTest::newRow("level 1") << Answer{.enterprise = "x", .level = QStringLiteral("1")};
        QTest::newRow("entity 0") << Answer{.entity = "0", .enterprise = "x"};
        QTest::newRow("nil GUID") << Answer{.session = QString::fromLatin1(nilGuid),
                                            .enterprise = "x"};
        QTest::newRow("not a GUID") << Answer{.session = "abc", .enterprise = "x"};
    }
    void testSessionRejectsOtherEntities() {
        QFETCH(Answer, answer);
        LoopbackManager manager(*m_server);
        const BackofficeContext context{.client = std::make_shared<HttpClient>(&manager)};
        setTestMode(true);
        ApiEndpoint::current().set(ApiEndpoint::testEndpoint());
        m_server->enqueue(ScriptedAnswer::xml(loginAnswer(answer)));
        try {
            await(TestAccess::open(QStringLiteral("pt-PT"), context));
            QFAIL("another entity was accepted");
        } catch (const FormatFailure& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Test entity session not confirmed"));
        }
    }
};

CARVELA_TEST_GUILESS_MAIN(TestSignIn)
}  // namespace tst_sign_in
#include "tst_sign_in.moc"
