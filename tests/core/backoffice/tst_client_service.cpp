/*
 * Runs client and transport calls against a loopback server and checks both sides: the envelope
 * that was posted and what the answer was turned into. The server starts anew for every test row
 * with an empty success as its standing answer; a test queues its own answer, awaits a call and
 * then reads the result or the last recorded request. Where one check serves several calls, the
 * call itself is a column of the data table, wrapped as an Action. The tests towards the end need
 * no answers at all, since they cover plain helpers for amounts, dates, flags, drafts and
 * attachment addresses.
 */
#include "carvela/build_settings.h"
#include "core/backoffice/client_service.h"
#include "core/backoffice/transport_service.h"
#include "core/i18n/app_formats.h"
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"
#include "support/answers.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/loopback_backoffice.h"
#include "support/loopback_server.h"
#include "support/test_main.h"

#include <QTest>
#include <functional>
#include <memory>

namespace tst_client_service {

using namespace carvela;
using namespace carvela::test;

namespace {

// A null lingua leaves the entry out, while an empty string that is not null would still be added.
// The default en-US is what the tests see on the wire as US.
Session session(const QString& lingua = QStringLiteral("en-US")) {
    QList<Session::Entry> entries{{"Sessao", kTestGuid}, {"Entity", "9"}};
    if (!lingua.isNull()) {
        entries.append({"Lingua", lingua});
    }
    return Session(entries);
}

using Action = std::function<QCoro::Task<void>(const ClientService&)>;

// Drops the result so that calls with different result types fit one column; a failure still
// passes through, which ownFailures needs. T has to be named by the caller, as it cannot be
// deduced from a lambda.
template <typename T>
Action ignoring(std::function<QCoro::Task<T>(const ClientService&)> action) {
    // The coroutine reads action from this closure and holds the service only by reference, so
    // both must outlive the task. The tests ensure that by awaiting it within the same expression.
    return
        [action](const ClientService& service) -> QCoro::Task<void> { co_await action(service); };
}

}  // namespace

}  // namespace tst_client_service
// The macro specialises a Qt template and so must stand at global scope, which is why the
// namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(tst_client_service::Action)
namespace tst_client_service {

// Qt Test runs each private slot as a test and feeds it from the slot of the same name ending in
// _data, if there is one. init and cleanup run around every row, so no queued answer or recorded
// request carries over.
class TestClientService : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<LoopbackBackoffice> m_server;

private slots:
    void init() {
        // This answer is given whenever nothing is queued. Tests that look only at the request
        // rely on it, and so does the second, empty history in historyReadsAgendaRows.
        m_server = std::make_unique<LoopbackBackoffice>(ScriptedAnswer::xml(soapSuccess("")));
    }
    // Without this, the assignment in init would build the next server before the old one was
    // destroyed.
    void cleanup() { m_server.reset(); }

    // The expected bytes are the exact slice that actionPart returns, so an extra, missing or
    // reordered element fails the row.
    void actionsSendLanguageFirstThenTheirParameters_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QByteArray>("sent");
        using S = const ClientService&;
        // March 9 must arrive as 03-09: the dates are padded before they are sent, and history
        // passes the text on as Data_Inicio and Data_Fim.
        QTest::newRow("history")
            << ignoring<QList<Row>>([](S s) {
                   return s.history(isoDate(QDate(2024, 3, 9)), isoDate(QDate(2024, 12, 31)));
               })
            << QByteArray(
                   "<Action>Trans.Client.History</Action><Language>US</Language>"
                   "<Data_Inicio>2024-03-09</Data_Inicio><Data_Fim>2024-12-31</Data_Fim>");
        QTest::newRow("requests") << ignoring<QList<Row>>([](S s) { return s.requests(); })
                                  << QByteArray(
                                         "<Action>Trans.Client.Requests</Action>"
                                         "<Language>US</Language>");
        QTest::newRow("files") << ignoring<QList<Row>>([](S s) { return s.files("77"); })
                               << QByteArray(
                                      "<Action>Trans.Client.Files</Action>"
                                      "<Language>US</Language><Agenda>77</Agenda>");
        // The suffix is joined to Trans.Client. to name the action. B comes before A to show that
        // parameters keep the order given and are not sorted, and a&b must be escaped.
        QTest::newRow("call with a suffix")
            << ignoring<XmlDocument>([](S s) {
                   return s.call("Update", {{"B", "2"}, {"A", "a&b"}});
               })
            << QByteArray(
                   "<Action>Trans.Client.Update</Action><Language>US</Language>"
                   "<B>2</B><A>a&amp;b</A>");
    }
    void actionsSendLanguageFirstThenTheirParameters() {
        QFETCH(Action, action);
        QFETCH(QByteArray, sent);
        // The temporary service lives until the end of this statement, and await returns only when
        // the task is done, so the reference inside the coroutine stays valid.
        await(action(ClientService(session())));
        const QByteArray body = m_server->lastRequest().body;
        QCOMPARE(actionPart(body), sent);
        // The session key lies outside the slice compared above and is therefore looked for in the
        // whole body.
        QVERIFY(body.contains("<Session>" + kTestGuid.toLatin1() + "</Session>"));
    }

    void eachActionNamesItself() {
        // The actions whose answers must hold something, each with its parameters.
        m_server->setResponder([](const RecordedRequest&) {
            // One answer satisfies four calls: summary needs its single Resumo, detail a single
            // Agenda, cancel a Pedido equal to the 3 it asked for, and invoice the print fields.
            // With the standing empty answer these calls would fail.
            return ScriptedAnswer::xml(
                soapSuccess("<Resumo>1</Resumo><Agenda>5</Agenda><Pedido>3</Pedido>"
                            "<Servidor>p.example</Servidor><Relatorio>R</Relatorio>"
                            "<Empresa>E</Empresa><Documento>D</Documento>"
                            "<Tipo_Documento>T</Tipo_Documento><Pais>PT</Pais>"
                            "<Sessao>S</Sessao>"));
        });
        const ClientService service(session());
        await(service.summary());
        await(service.detail("5"));
        await(service.cancel("3"));
        await(service.invoice("5"));
        QList<QByteArray> sent;
        // Each call is awaited before the next starts, so the recorded order is the order of the
        // calls above.
        for (const auto& request : m_server->requests()) {
            sent << actionPart(request.body);
        }
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(sent, (QList<QByteArray>{
                           "<Action>Trans.Client.Summary</Action><Language>US</Language>",
                           "<Action>Trans.Client.Detail</Action><Language>US</Language>"
                           "<Agenda>5</Agenda>",
                           "<Action>Trans.Client.Cancel</Action><Language>US</Language>"
                           "<Pedido>3</Pedido>",
                           "<Action>Trans.Client.Invoice</Action><Language>US</Language>"
                           "<Agenda>5</Agenda>",
                       }));
    }

    void languageAndSessionKeyFallBack() {
        const ClientService bare{Session()};
        // With no Lingua entry the language is PT. A value without a region, such as BR, is used
        // whole, where en-US gives only its last part.
        QCOMPARE(bare.language(), QStringLiteral("PT"));
        QCOMPARE(ClientService(session(QStringLiteral("BR"))).language(), QStringLiteral("BR"));
        await(bare.requests());
        const QByteArray body = m_server->lastRequest().body;
        // A missing key is sent as an empty element; the element itself is not left out.
        QVERIFY(body.contains("<Session></Session>"));
        QVERIFY(body.contains("<Language>PT</Language>"));
    }

    void historyReadsAgendaRows() {
        // Rows come as flat siblings with no wrapper, and the next Agenda starts a new row: four
        // elements here make two rows of two fields.
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess(
            "<Agenda>10</Agenda><Estado>F</Estado><Agenda>11</Agenda><Estado>C</Estado>")));
        const QList<Row> rows = await(ClientService(session()).history("2024-01-01", "2024-02-01"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].value("Agenda"), QStringLiteral("11"));
        QCOMPARE(rows[1].value("Estado"), QStringLiteral("C"));
        // No rows is an empty list, not a failure.
        QVERIFY(await(ClientService(session()).history("2024-01-01", "2024-02-01")).isEmpty());
        // A long history, whose rows are made on a worker thread, reads the same.
        QByteArray many;
        for (int i = 0; i < 12000; ++i) {
            many += "<Agenda>" + QByteArray::number(i) + "</Agenda><Estado>F</Estado>" +
                    "<Cidade_Origem>Lisboa</Cidade_Origem><Quantidade>" +
                    QByteArray::number(i % 7) + "</Quantidade>";
        }
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess(many)));
        const QList<Row> longer =
            await(ClientService(session()).history("2024-01-01", "2024-12-31"));
        // The last row is number 11999, and 11999 = 7 × 1714 + 1, so its Quantidade is 1.
        QCOMPARE(longer.size(), 12000);
        QCOMPARE(longer.last().value("Agenda"), QStringLiteral("11999"));
        QCOMPARE(longer.last().value("Quantidade"), QStringLiteral("1"));
        // Exactly the four fields written per row: nothing from a neighbouring row has slipped in.
        QCOMPARE(longer.last().size(), 4);
    }

    // Each row gives the elements inside a successful answer and the message the call should fail
    // with. An empty message stands for a call that succeeds.
    void ownFailures_data() {
        QTest::addColumn<Action>("action");
        // Qt Test stores a bare literal streamed into a row as a QString, so values for this
        // column have to be spelled as QByteArray.
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QString>("message");
        using S = const ClientService&;
        const auto summary = ignoring<ClientSummary>([](S s) { return s.summary(); });
        const auto detail = ignoring<Row>([](S s) { return s.detail("5"); });
        // cancel already gives a task without a result, so it needs no wrapping.
        const Action cancel = [](S s) { return s.cancel("3"); };
        // Exactly one Resumo is accepted; two are refused with the same message as none.
        QTest::newRow("summary, two")
            << summary << QByteArray("<Resumo>1</Resumo><Resumo>2</Resumo>") << "Invalid summary";
        QTest::newRow("summary, none")
            << summary << QByteArray("<Grafico>1</Grafico>") << "Invalid summary";
        QTest::newRow("detail, none") << detail << QByteArray() << "Transport not found";
        // The number asked for, 5, is among the rows, yet two rows are still refused: the answer
        // must hold just one.
        QTest::newRow("detail, two") << detail << QByteArray("<Agenda>5</Agenda><Agenda>6</Agenda>")
                                     << "Transport not found";
        QTest::newRow("cancel, other number")
            << cancel << QByteArray("<Pedido>4</Pedido>") << "Cancellation not confirmed";
        QTest::newRow("cancel, no number")
            << cancel << QByteArray() << "Cancellation not confirmed";
        // The number is compared without its surrounding blanks, so " 3 " confirms the
        // cancellation of 3.
        QTest::newRow("cancel, confirmed") << cancel << QByteArray("<Pedido> 3 </Pedido>") << "";
        // This answer has no Agenda either, but the text of Error wins over "Transport not found",
        // so the error is looked at before the rows.
        QTest::newRow("back-office error passes through")
            << detail << QByteArray("<Error>Sessão inválida</Error>") << "Sessão inválida";
    }
    void ownFailures() {
        QFETCH(Action, action);
        QFETCH(QByteArray, inner);
        QFETCH(QString, message);
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess(inner)));
        QCOMPARE(failureOf(action(ClientService(session()))), message);
    }

    void summaryGivesItsRowAndTheChart() {
        // The chart rows sit inside Graficos and split at each Grafico, giving two rows, the
        // second with Kg 7. The debt is kept as the text received, comma included.
        m_server->enqueue(ScriptedAnswer::xml(
            soapSuccess("<Resumo>1</Resumo><Valor_Divida>10,5</Valor_Divida>"
                        "<Graficos><Grafico>jan</Grafico><Kg>5</Kg><Grafico>fev</"
                        "Grafico><Kg>7</Kg></Graficos>")));
        const ClientSummary summary = await(ClientService(session()).summary());
        QCOMPARE(summary.summary.value("Valor_Divida"), QStringLiteral("10,5"));
        QCOMPARE(summary.chart.size(), 2);
        QCOMPARE(summary.chart[1].value("Kg"), QStringLiteral("7"));

        // A missing chart gives an empty list, whereas a missing Resumo is a failure.
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess("<Resumo>1</Resumo>")));
        QVERIFY(await(ClientService(session()).summary()).chart.isEmpty());
    }

    void invoiceGivesThePrintAddress() {
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess(
            "<Servidor>print.example/x</Servidor><Relatorio>FT</Relatorio><Empresa>E1</Empresa>"
            "<Documento>FT 2024/7</Documento><Tipo_Documento>FT</Tipo_Documento><Pais>PT</Pais>"
            "<Sessao>ps-1</Sessao>")));
        // The client's language DE ends up as c=de-DE, while s is the Sessao from the answer and
        // not the client's own session key.
        const QUrl url = await(ClientService(session(QStringLiteral("DE"))).invoice("5"));
        // Comparing the fully encoded form shows the escaping: "FT 2024/7" becomes FT+2024%2F7,
        // with the blank as a plus and the slash as %2F. The server is given without a scheme, and
        // https is put in front.
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://print.example/x?s=ps-1&e=E1&t=FT&d=FT+2024%2F7&p=PT"
                                "&c=de-DE&r=FT"));

        // Several fields are missing here, but the message names only Relatorio.
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess("<Servidor>print.example</Servidor>")));
        QCOMPARE(failureOf(ClientService(session()).invoice("5")),
                 QStringLiteral("Incomplete print response: Relatorio"));
    }

    void combinedPricesAreReadInOrder() {
        // Test mode keeps Config::load from publishing the configured endpoint.
        setTestMode(true);
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess(
            "<Combinado>31</Combinado><Cidade_Origem>Porto</Cidade_Origem>"
            "<Cidade_Destino>Vigo</Cidade_Destino><Tipo_Carga_Descricao>Palete</"
            "Tipo_Carga_Descricao>"
            "<Preco>1234.5</Preco><Quantidade>2</Quantidade><Nome_Origem>A</Nome_Origem>"
            "<Nome_Destino>B</Nome_Destino><Pais_Origem>PT</Pais_Origem><Pais_Destino>ES</"
            "Pais_Destino>"
            "<Combinado>32</Combinado><Preco>x</Preco>")));
        const QList<CombinedPrice> prices = await(TransportService::combined(session("de-DE")));
        // The language comes from the session's de-DE and also decides how the prices below are
        // written.
        QCOMPARE(actionPart(m_server->lastRequest().body),
                 QByteArray("<Action>Trans.Combined</Action><Language>DE</Language>"));
        QVERIFY(m_server->lastRequest().body.contains("<Session>" + kTestGuid.toLatin1() +
                                                      "</Session>"));
        QCOMPARE(prices.size(), 2);
        // 1234.5 becomes 1.234,50 in the German form, with a no-break space before the euro sign.
        QCOMPARE(prices[0],
                 (CombinedPrice{"31", "Porto", "Vigo", "Palete", QStringLiteral("1.234,50\u00A0€"),
                                "2", "A", "B", "PT", "ES"}));
        // The second answer row has an unreadable price, x, and no other fields. It is still
        // listed, with its number alone and the rest left at the defaults, so one bad price does
        // not fail the list.
        CombinedPrice second;
        second.Combinado = QStringLiteral("32");
        QCOMPARE(prices[1], second);
    }

    void thousandsOfPricesComeBackTheSameInOrder() {
        // So many that they are made on a worker thread, each as one alone is.
        setTestMode(true);
        QByteArray rows;
        for (int i = 0; i < 3000; ++i) {
            rows += "<Combinado>" + QByteArray::number(i) + "</Combinado><Preco>" +
                    QByteArray::number(1000 + i) + ".5</Preco><Cidade_Origem>Porto</Cidade_Origem>";
        }
        m_server->enqueue(ScriptedAnswer::xml(soapSuccess(rows)));
        const QList<CombinedPrice> prices = await(TransportService::combined(session("de-DE")));
        QCOMPARE(prices.size(), 3000);
        // Steps of 997 sample rows 0, 997, 1994 and 2991, enough to notice rows out of place
        // without comparing them all. The last row is checked separately: 1000 + 2999 gives
        // 3.999,50.
        for (int i = 0; i < 3000; i += 997) {
            QCOMPARE(prices[i].Combinado, QString::number(i));
            // The expected price comes from a direct call of money, so a price made in bulk must
            // equal one made alone.
            QCOMPARE(prices[i].price,
                     TransportService::money(QString::number(1000 + i) + QStringLiteral(".5"),
                                             QStringLiteral("de-DE")));
            QCOMPARE(prices[i].Cidade_Origem, QStringLiteral("Porto"));
        }
        QCOMPARE(prices[2999].price, QStringLiteral("3.999,50\u00A0€"));
    }

    void combinedFallsBackToTheConfiguredLanguage() {
        setTestMode(true);
        // An old record's endpoint stays as kept: only the language is read.
        const QString legacy = ApiEndpoint::testEndpoint().toString();
        m_server->fake().settings->values = {{"lang", "fr-FR"}, {"api", legacy}};
        // This session has no Lingua, so the stored fr-FR is used and goes out as FR.
        // ClientService differs here: without the entry it reports PT.
        await(TransportService::combined(Session({{"Sessao", kTestGuid}})));
        QCOMPARE(actionPart(m_server->lastRequest().body),
                 QByteArray("<Action>Trans.Combined</Action><Language>FR</Language>"));
        QCOMPARE(m_server->fake().settings->values.value("api").toString(), legacy);
    }

    // Expected texts are made by AppFormats from whole cents, so these rows test how text is read
    // and rounded, not how euros are laid out.
    void money_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const AppFormats pt(QStringLiteral("PT"));
        QTest::newRow("blank") << " \t"
                               << "";
        QTest::newRow("malformed") << "12,3,4.5.6"
                                   << "";
        // The amount is rounded once, from all its digits: 12.3449 gives 1234 cents. Rounding
        // first to 12.345 and then again would give 1235.
        QTest::newRow("half a cent less") << "12.3449" << pt.euros(1234);
        QTest::newRow("half a cent") << "12.3450" << pt.euros(1235);
        // Halves go away from zero: -12.345 becomes -12.35, passed as 1235 with the sign apart.
        // The comma is read as the decimal mark here, as the point is in the rows above.
        QTest::newRow("negative half a cent") << "-12,345" << pt.euros(1235, true);
        // Points before a final comma are grouping: the value is 1234567.891, which rounds to
        // 123456789 cents.
        QTest::newRow("grouped") << "1.234.567,891" << pt.euros(123456789);
    }
    void money() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(TransportService::money(text, QStringLiteral("pt-PT")), shown);
    }

    void isoDates() {
        QCOMPARE(isoDate(QDate(2024, 3, 9)), QStringLiteral("2024-03-09"));
        // Years below 1000 are padded to four digits, and longer ones are kept whole with no sign
        // in front.
        QCOMPARE(isoDate(QDate(33, 1, 5)), QStringLiteral("0033-01-05"));
        QCOMPARE(isoDate(QDate(12345, 11, 30)), QStringLiteral("12345-11-30"));
    }

    // Only 1 and true count as set, whatever the case and the blanks around them. Anything else,
    // yes included, is off, as is a missing value.
    void flags_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<bool>("set");
        QTest::newRow("absent") << std::optional<QString>() << false;
        QTest::newRow("1") << std::optional<QString>("1") << true;
        QTest::newRow("True and a blank") << std::optional<QString>(" True ") << true;
        QTest::newRow("TRUE") << std::optional<QString>("TRUE") << true;
        QTest::newRow("0") << std::optional<QString>("0") << false;
        QTest::newRow("yes") << std::optional<QString>("yes") << false;
        QTest::newRow("empty") << std::optional<QString>("") << false;
    }
    void flags() {
        QFETCH(std::optional<QString>, text);
        QFETCH(bool, set);
        QCOMPARE(flag(text), set);
    }

    // A request is a draft while its Agenda is zero, missing or not a whole number and none of
    // Marcado, Validado and Rejeitado is set.
    void drafts_data() {
        QTest::addColumn<Row>("request");
        QTest::addColumn<bool>("draft");
        QTest::newRow("Agenda 0, no flags") << Row{{"Pedido", "1"}, {"Agenda", "0"}} << true;
        QTest::newRow("no Agenda") << Row{{"Pedido", "1"}} << true;
        QTest::newRow("Agenda not a number") << Row{{"Agenda", "n/a"}} << true;
        QTest::newRow("Agenda 512") << Row{{"Agenda", "512"}} << false;
        QTest::newRow("Agenda 00") << Row{{"Agenda", "00"}} << true;
        // Any number other than zero counts as an assigned Agenda, negative ones too, while 5a
        // does not read as a number and counts as zero.
        QTest::newRow("Agenda -3") << Row{{"Agenda", "-3"}} << false;
        QTest::newRow("Agenda 5a") << Row{{"Agenda", "5a"}} << true;
        QTest::newRow("validated") << Row{{"Agenda", "0"}, {"Validado", "True "}} << false;
        // With no Agenda this would be a draft; the flag alone decides otherwise.
        QTest::newRow("marked") << Row{{"Marcado", "1"}} << false;
        QTest::newRow("rejected") << Row{{"Rejeitado", "true"}} << false;
        QTest::newRow("flags off") << Row{{"Marcado", "0"}, {"Validado", "false"}} << true;
    }
    void drafts() {
        QFETCH(Row, request);
        QFETCH(bool, draft);
        QCOMPARE(isDraft(request), draft);
    }

    // The refused rows each depart from the accepted form: https, the configured host, the
    // directory File, then a name, an underscore, a number and .pdf in lower case.
    void attachments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const QString host = QString::fromUtf8(build::fileServerHost);
        const QString good = "https://" + host + "/File/9f3A-c1_12.pdf";
        QTest::newRow("accepted") << good << true;
        QTest::newRow("port kept") << "https://" + host + ":8443/File/ab_1.pdf" << true;
        QTest::newRow("http") << "http://" + host + "/File/ab_1.pdf" << false;
        QTest::newRow("other host") << "https://evil.example/File/ab_1.pdf" << false;
        // The right host at the start is not enough; the whole host must match.
        QTest::newRow("host as a suffix")
            << "https://" + host + ".evil.example/File/ab_1.pdf" << false;
        QTest::newRow("upper-case PDF") << "https://" + host + "/File/ab_1.PDF" << false;
        QTest::newRow("extra directory") << "https://" + host + "/File/x/ab_1.pdf" << false;
        QTest::newRow("query") << good + "?a=1" << false;
        // A bare ? or # adds no text, but its presence alone is reason to refuse.
        QTest::newRow("empty query") << good + "?" << false;
        QTest::newRow("empty fragment") << good + "#" << false;
        QTest::newRow("user") << "https://me@" + host + "/File/ab_1.pdf" << false;
        // Decoded, %2F would be a slash and add a directory, so it is refused in its encoded form.
        QTest::newRow("encoded slash") << "https://" + host + "/File/ab%2F_1.pdf" << false;
        // In a Perl-style pattern a plain $ also matches before a final line feed, so this row
        // needs a check of the very end.
        QTest::newRow("line feed after") << good + "\n" << false;
        QTest::newRow("no number") << "https://" + host + "/File/ab_.pdf" << false;
    }
    void attachments() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // A refusal arrives as a FormatFailure. An address that is wrongly accepted returns
        // normally and then fails at QVERIFY(accepted); a wrongly refused one fails in the
        // handler, which prints the message.
        try {
            QCOMPARE(attachmentUri(text), QUrl(text));
            QVERIFY(accepted);
        } catch (const FormatFailure& failure) {
            QVERIFY2(!accepted, qPrintable(failure.message()));
            QVERIFY(!failure.message().isEmpty());
        }
    }

    void attachmentFailureText() {
        // attachmentUri is a plain call, so it is wrapped in a coroutine for failureOf, which
        // takes a task. The co_return is what makes the lambda a coroutine, so the exception is
        // kept in the task.
        QCOMPARE(failureOf([]() -> QCoro::Task<void> {
                     attachmentUri(QStringLiteral("https://evil.example/File/ab_1.pdf"));
                     co_return;
                 }()),
                 QStringLiteral("Invalid freight attachment"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestClientService)
}  // namespace tst_client_service
#include "tst_client_service.moc"
