#include "backoffice_fixture.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/transport_service.h"
#include "core/finance/current_account_rows.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/finance/finance_page.h"
#include "ui/finance/finance_table_model.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tst_finance_integration {

using namespace carvela;
using namespace carvela::test;

namespace {

// Holds copies of what is needed from a reply, so the reply can be deleted. The status is 0 when
// no HTTP response arrived.
struct Fetched {
    int status = 0;
    QByteArray contentType;
    QByteArray disposition;
    QByteArray body;
};

// A GET as a browser would do it, trusting the stand-in's CA.
Fetched fetch(const QUrl& url) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    // Waiting with qWait keeps the event loop running, which the reply needs to make progress.
    // After 20 seconds the loop simply ends and whatever has arrived by then is returned.
    QDeadlineTimer deadline(20000);
    while (!reply->isFinished() && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    Fetched result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.disposition = reply->rawHeader("Content-Disposition");
    result.body = reply->readAll();
    delete reply;
    manager.clearConnectionCache();  // the TLS connection ends here, not at exit
    return result;
}

}  // namespace

// The finance page against the stand-in back office, over HTTPS on loopback.
class TestFinanceIntegration : public StandInTest {
    Q_OBJECT
private:
    // Adds up the server's counters under "finance": {"finance": {"a": 2, "b": 1}} gives 3, and a
    // missing entry gives 0. An answer that is not a JSON object gives -1, which keeps it apart
    // from a true zero.
    int financeActions() {
        const QJsonDocument counts = QJsonDocument::fromJson(m_server->financeActionCounts());
        if (!counts.isObject()) {
            return -1;
        }
        int total = 0;
        for (const QJsonValue& value : counts.object().value("finance").toObject()) {
            total += value.toInt();
        }
        return total;
    }

private slots:

    void levelThreeGetsTheExplanationAndNothingIsSent() {
        const Session rui = signInDemo(QStringLiteral("rui.costa@cliente.example"));
        const int before = financeActions();
        // Rules out -1, because two failed readings would otherwise compare equal at the end.
        QVERIFY(before >= 0);
        {
            FinancePage statement({rui, [] {}, [](Section) {}}, FinanceView::Statement);
            FinancePage debt({rui, [] {}, [](Section) {}}, FinanceView::Debt);
            // The page is never shown, so isVisible() would be false whatever its state;
            // isVisibleTo() asks whether the label would appear along with the page.
            QVERIFY(statement.findChild<QLabel*>("finance-denied")->isVisibleTo(&statement));
            statement.reload();
            // The expected result is that nothing happens, so there is no condition to poll. The
            // pause gives a stray request time to reach the server before the count is read again.
            QTest::qWait(300);
        }
        QCOMPARE(financeActions(), before);
    }

    void levelSevenReadsChangesTheRangeAndPrintsADocument() {
        const Session ana = signInDemo(kDemoUser, "PT");
        FinanceSeams seams = FinanceSeams::standard();
        QList<QDate> answers;
        // Stands in for the date picker by handing out the queued dates in order, and no date once
        // the queue is empty. The queue is captured by reference so the test can fill it later,
        // and it is declared before the page so that it outlives it.
        seams.pickDate = [&answers](QWidget*, QDate, QString) -> QCoro::Task<std::optional<QDate>> {
            co_return answers.isEmpty() ? std::nullopt : std::optional<QDate>(answers.takeFirst());
        };
        FinancePage page({ana, [] {}, [](Section) {}}, FinanceView::Statement, seams);
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().loading && page.model()->rowCount() > 0, 30000);
        // More than one entry must be present because index 1 is selected further down.
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QComboBox*>("finance-address")->count() > 1, 30000);
        const int threeMonths = page.model()->rowCount();

        // Two years back: older movements, balance lines at both ends.
        answers = {QDate::currentDate().addYears(-2)};
        // The pick takes the queued date, so the queue has to be filled before this call.
        await(page.pick(true));
        page.findChild<QPushButton*>("finance-search")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().loading, 30000);
        const int twoYears = page.model()->rowCount();
        QVERIFY2(twoYears > threeMonths,
                 qPrintable(QString("%1 %2").arg(twoYears).arg(threeMonths)));
        QVERIFY(!page.state().error);
        // The running balance of the last row is the sum of every debit less every credit.
        MoneyValue sum = 0;
        // Debits of 100 and 40 with a credit of 30 leave 110, which is then turned into text
        // because the row stores its balance as text.
        for (const Row& row : page.model()->rows()) {
            sum += financialMoney(row.value("Valor_Debito")) -
                   financialMoney(row.value("Valor_Credito"));
        }
        QCOMPARE(page.model()->rows().last().value("Subtotal"), subtotalText(sum));

        // One address only.
        auto* address = page.findChild<QComboBox*>("finance-address");
        // Setting the index in code does not emit activated(), which Qt sends only for a user's
        // choice, so the signal is emitted by hand as well.
        address->setCurrentIndex(1);
        emit address->activated(1);
        page.findChild<QPushButton*>("finance-search")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().loading, 30000);
        QVERIFY(page.model()->rowCount() < twoYears);
        QVERIFY(page.model()->rowCount() > 2);

        // Print the first real document in view and fetch what the launcher got.
        QToolButton* button = nullptr;
        QString document;
        // The lambda runs again on every try, because the button for a row may not exist yet. It
        // stops at the first printable row, and leaves that row's document and button in the outer
        // variables for the steps below.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const Row& row : page.model()->rows()) {
                    if (financeDocumentCanPrint(row)) {
                        document = row.value("Documento");
                        button = page.findChild<QToolButton*>("finance-copy-" + document);
                        return button != nullptr;
                    }
                }
                return false;
            }(),
            10000);
        // Emptied first, so that the single entry awaited below comes from this click.
        m_fake.launcher->opened.clear();
        button->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_fake.launcher->opened.size(), 1, 30000);
        QTRY_VERIFY(!page.state().printing);
        const QUrl url = m_fake.launcher->opened.first();
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        const Fetched pdf = fetch(url);
        QCOMPARE(pdf.status, 200);
        QCOMPARE(pdf.contentType, QByteArray("application/pdf"));
        QVERIFY(pdf.body.startsWith("%PDF-"));
        // For a document 123 the suggested file name must contain _123.pdf.
        QVERIFY2(pdf.disposition.contains("_" + document.toLatin1() + ".pdf"), pdf.disposition);
        QVERIFY(pdf.body.contains(" " + document.toLatin1() + ")"));  // the title names it
    }
};

CARVELA_TEST_MAIN(TestFinanceIntegration)
}  // namespace tst_finance_integration
#include "tst_finance_integration.moc"
