/*
 * Drives the finance service against a loopback server whose answers the tests script, checking
 * both what goes out and what comes back. A test queues an answer, calls the service with a
 * session built for the case, then looks at the returned rows, address or failure and at the last
 * request received. The server is rebuilt around each test, so request counts start at zero and
 * queued answers do not carry over. A refusal by the service is told apart from a server failure
 * by a request count that has not moved.
 */
#include "core/finance/finance_service.h"
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "support/answers.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/loopback_backoffice.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrlQuery>

namespace tst_finance_service {

using namespace carvela;
using namespace carvela::test;

namespace {

// A null level leaves the Level entry out altogether, while an empty one would still be added,
// because only isNull is checked. This is how the "absent" row gets a session without a level.
Session session(const QString& level = QStringLiteral("7"),
                const QString& lingua = QStringLiteral("de-DE")) {
    QList<Session::Entry> entries{{"Sessao", kTestGuid}};
    if (!level.isNull()) {
        entries.append({"Level", level});
    }
    entries.append({"Lingua", lingua});
    return Session(entries);
}

// Neither a system line nor cancelled, so a test that needs a refusal copies this row and changes
// one field.
const Row kPrintable{
    {"Empresa", "ATL01"}, {"Documento", "20240117"}, {"Sistema", "0"}, {"Anulado", "0"}};

}  // namespace

class TestFinanceService : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<LoopbackBackoffice> m_server;

private slots:
    void init() {
        // This answer serves the requests for which nothing was queued: the parameter test makes
        // three calls on it without an enqueue.
        m_server = std::make_unique<LoopbackBackoffice>(ScriptedAnswer::xml(soapSuccess("")));
    }
    void cleanup() { m_server.reset(); }

    // The level is matched as text. "07" would equal 7 as a number and "7 " would after trimming,
    // yet both are refused.
    void onlyLevelSevenIsAllowed_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("7") << "7" << true;
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("07") << "07" << false;
        QTest::newRow("7 with a space") << "7 " << false;
        QTest::newRow("3") << "3" << false;
    }
    void onlyLevelSevenIsAllowed() {
        QFETCH(QString, level);
        QFETCH(bool, allowed);
        const FinanceService service(session(level));
        QCOMPARE(service.allowed(), allowed);
        // Only the refused levels go on. The server would answer with success, so the denial has
        // to come from the service itself, and the zero count at the end shows that nothing was
        // sent.
        if (allowed) {
            return;
        }
        const QString denied = QStringLiteral("FINANCE_ACCESS_DENIED");
        QCOMPARE(failureOf(service.read("%", false, "2024-01-01", "2024-05-31")), denied);
        QCOMPARE(failureOf(service.read("%", true, "2024-01-01", "2024-05-31")), denied);
        QCOMPARE(failureOf(service.addresses()), denied);
        QCOMPARE(failureOf(service.printDocument(kPrintable)), denied);
        QCOMPARE(m_server->requestCount(), 0);
    }

    void actionsSendTheirParametersInOrder() {
        const FinanceService service(session("7", "BR"));
        // The address is the first argument but goes out last, after the dates. The second
        // argument picks the action: false asks for the statement, true for the debt.
        await(service.read("002", false, "2024-02-29", "2024-05-31"));
        QCOMPARE(actionPart(m_server->lastRequest().body),
                 QByteArray("<Action>Trans.Finance.Statement</Action><Language>BR</"
                            "Language><Data_Inicio>2024-02-29</Data_Inicio>"
                            "<Data_Fim>2024-05-31</Data_Fim><Morada>002</Morada>"));
        await(service.read("%", true, "2022-05-31", "2024-05-31"));
        QVERIFY(actionPart(m_server->lastRequest().body)
                    .startsWith("<Action>Trans.Finance.Debt</Action>"));
        QVERIFY(actionPart(m_server->lastRequest().body).endsWith("<Morada>%</Morada>"));
        // This action has no parameters of its own, so its part ends right after the language.
        await(service.addresses());
        QVERIFY(actionPart(m_server->lastRequest().body).endsWith("<Language>BR</Language>"));
        QCOMPARE(m_server->requestCount(), 3);
        // Looked for in the whole body, because the exact comparison above shows that the action
        // part does not carry it.
        QVERIFY(m_server->lastRequest().body.contains(kTestGuid.toLatin1()));
    }

    // A system row with Documento -1 is the opening balance and one with 0 the closing balance;
    // Sistema may be "1" or "true". The total runs 50 + 10.5 = 60.5, with comma and point both
    // read as the decimal mark. The closing row's own 60.5 is not added on top, which would give
    // 121.0000.
    void debtReadRelabelsInTheSessionLanguageAndTotals() {
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess(
            "<Empresa>ATL01</Empresa><Descricao>x</Descricao><Documento>-1</Documento>"
            "<Valor_Divida>50</Valor_Divida><Sistema>1</Sistema>"
            "<Empresa>ATL01</Empresa><Descricao>FT 1</Descricao><Documento>1</Documento>"
            "<Valor_Divida>10,5</Valor_Divida><Sistema>0</Sistema>"
            "<Empresa>ATL01</Empresa><Descricao>y</Descricao><Documento>0</Documento>"
            "<Valor_Divida>60.5</Valor_Divida><Sistema>true</Sistema>")));
        const QList<Row> rows = await(
            FinanceService(session("7", "de-DE")).read("%", true, "2022-05-31", "2024-05-31"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].value("Descricao"), QStringLiteral("Anfangssaldo"));
        QCOMPARE(rows[2].value("Descricao"), QStringLiteral("Endsaldo"));
        QCOMPARE(rows[2].value("Subtotal"), QStringLiteral("60.5000"));
    }

    // Debit adds and credit subtracts: 1.234,5678 reads as 1234.5678, and taking away -0.0050
    // gives 1234.5728. Rounding to cents along the way would be caught here.
    void statementReadAndItsFailures() {
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess(
            "<Empresa>ATL01</Empresa><Descricao>Saldo</Descricao><Documento>-1</Documento>"
            "<Valor_Debito>1.234,5678</Valor_Debito><Sistema>1</Sistema>"
            "<Empresa>ATL01</Empresa><Documento>5</Documento><Valor_Credito>-0,0050</"
            "Valor_Credito>")));
        const FinanceService service(session());
        QList<Row> rows = await(service.read("%", false, "2024-01-01", "2024-05-31"));
        // The balance line speaks the user's language, as in the documents owed.
        QCOMPARE(rows[0].value("Descricao"), QStringLiteral("Anfangssaldo"));
        QCOMPARE(rows[1].value("Descricao"), QString());  // a movement: as received
        QCOMPARE(rows[1].value("Subtotal"), QStringLiteral("1234.5728"));
        m_server->enqueue(ScriptedAnswer::xml(
            soapSuccess("<Empresa>ATL01</Empresa><Descricao>Saldo final</Descricao>"
                        "<Documento>0</Documento><Sistema>true</Sistema>")));
        // The label follows the session, so another language needs another service object; the one
        // above stays on de-DE.
        rows = await(
            FinanceService(session("7", "fi-FI")).read("%", false, "2024-01-01", "2024-05-31"));
        QCOMPARE(rows[0].value("Descricao"), QStringLiteral("Loppusaldo"));

        // One unreadable amount fails the whole list.
        m_server->enqueue(ScriptedAnswer::xml(
            soapSuccess("<Empresa>A</Empresa><Valor_Debito>1</Valor_Debito>"
                        "<Empresa>A</Empresa><Valor_Debito>1,2,3</Valor_Debito>")));
        // The first row reads well, yet no partial list comes back: the two commas in 1,2,3 fail
        // the call.
        QCOMPARE(failureOf(service.read("%", false, "2024-01-01", "2024-05-31")),
                 QStringLiteral("Valor monetário inválido na conta corrente"));
        // SOAP failures pass through as they are.
        m_server->enqueue(ScriptedAnswer::xml(
            soapSuccess("").replace("<Error>0</Error>", "<Error>Sem permissão</Error>")));
        QCOMPARE(failureOf(service.read("%", false, "2024-01-01", "2024-05-31")),
                 QStringLiteral("Sem permissão"));
    }

    void printAsksForTheRowsDocumentAndBuildsTheAddress() {
        m_server->enqueue(ScriptedAnswer::xml(
            soapSuccess("<Servidor> print.example/p </Servidor><Relatorio>FT_CLIENTE</Relatorio>"
                        "<Empresa>ATL01</Empresa><Documento>20240117</Documento>"
                        "<Tipo_Documento>FT</Tipo_Documento><Pais>PT</Pais><Sessao>k 1</Sessao>")));
        // The request carries the short code FI, the address the session's full fi-FI. The server
        // name arrives with blanks around it and no scheme; it leaves trimmed and under https, and
        // the blank in "k 1" becomes a plus.
        const QUrl url = await(FinanceService(session("7", "fi-FI")).printDocument(kPrintable));
        QVERIFY(actionPart(m_server->lastRequest().body)
                    .endsWith("<Language>FI</Language><Documento>20240117</Documento>"));
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://print.example/p?s=k+1&e=ATL01&t=FT&d=20240117&p=PT&c=fi-FI"
                                "&r=FT_CLIENTE"));

        // Rows without a printable copy are refused before any request.
        const qsizetype before = m_server->requestCount();
        Row cancelled = kPrintable;
        cancelled.set("Anulado", "1");
        QCOMPARE(failureOf(FinanceService(session()).printDocument(cancelled)),
                 QStringLiteral("FINANCE_ACCESS_DENIED"));
        // The print call above has already sent a request, so the count is compared with its
        // earlier value and not with zero.
        QCOMPARE(m_server->requestCount(), before);

        // An incomplete answer fails with the print rules' message.
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess("<Servidor>print.example</Servidor>")));
        QCOMPARE(failureOf(FinanceService(session()).printDocument(kPrintable)),
                 QStringLiteral("Incomplete print response: Relatorio"));
    }
};

// Q_OBJECT in a source file needs the moc output included after the class, hence the include at
// the end.
CARVELA_TEST_GUILESS_MAIN(TestFinanceService)
}  // namespace tst_finance_service
#include "tst_finance_service.moc"
