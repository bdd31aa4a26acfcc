/*
 * Types quantities into the real request form, saves each as a draft and reads it back from the
 * back office to compare what was stored. The session and one agreed price are fetched once and
 * shared, while each data row builds a form of its own.
 */
#include "backoffice_fixture.h"
#include "core/backoffice/client_service.h"
#include "core/backoffice/transport_service.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/requests/customer_request_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace tst_request_quantity_integration {

using namespace carvela;
using namespace carvela::test;

// Every quantity the form accepts, however typed, is taken by the back
// office and stored in the one form the form sends.
class TestRequestQuantityIntegration : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Backoffice> m_server;
    Session m_session;
    CombinedPrice m_price;

private slots:
    void initTestCase() {
        FakePlatform fake;
        m_server = startStandIn(fake);
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        m_session = signInDemo(kDemoUser, QStringLiteral("PT"));
        // The first price serves for every row, so the demo data must hold at least one; at(0) on
        // an empty list asserts.
        m_price = await(TransportService::combined(m_session)).at(0);
    }
    void cleanupTestCase() {
        m_server.reset();
        resetProcessState();
    }

    // Qt Test runs this first and then calls the slot of the same name once per row. The rows
    // cover a decimal comma, surrounding spaces, a plus sign and superfluous zeros: "12,50" is
    // stored as "12.5" and " 007 " as "7".
    void eachAcceptedFormIsStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("leading point") << ".5"
                                       << "0.5";
        QTest::newRow("trailing point") << "12."
                                        << "12";
        QTest::newRow("four decimals") << "0,0001"
                                       << "0.0001";
        QTest::newRow("comma") << "12,50"
                               << "12.5";
        QTest::newRow("leading zeros") << " 007 "
                                       << "7";
        QTest::newRow("plus") << "+3,25"
                              << "3.25";
    }
    void eachAcceptedFormIsStored() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        CustomerRequestForm form(m_session, RequestFormInputs::fromPrice(m_price), {});
        form.resize(900, 800);
        form.show();
        auto* quantity = form.findChild<QLineEdit*>("request-quantity");
        // Selects whatever the field already holds, so the typing replaces it instead of adding to
        // it.
        quantity->selectAll();
        // Real key events pass through the field's input checks, which setText would go round.
        QTest::keyClicks(quantity, typed);
        QTest::mouseClick(form.findChild<QPushButton*>("request-draft"), Qt::LeftButton);
        static const QRegularExpression saved(QStringLiteral("^Rascunho #([0-9]+) guardado\\.$"));
        auto* message = form.findChild<QLabel*>("request-message");
        // Also ends when saving stops without success, so a refused quantity fails at once with
        // the form's own message and not after 30 seconds.
        QTRY_VERIFY2_WITH_TIMEOUT(saved.match(message->text()).hasMatch() || !form.state().saving,
                                  qPrintable(message->text()), 30000);
        QVERIFY2(saved.match(message->text()).hasMatch(), qPrintable(message->text()));
        const QString number = saved.match(message->text()).captured(1);
        const QList<Row> requests = await(ClientService(m_session).requests());
        // Looked up by the number from the message, because drafts saved by earlier rows are in
        // the list as well.
        const auto found = std::find_if(requests.begin(), requests.end(), [&](const Row& row) {
            return row.value("Pedido") == number;
        });
        QVERIFY(found != requests.end());
        QCOMPARE(found->value("Quantidade"), stored);
    }
};

CARVELA_TEST_MAIN(TestRequestQuantityIntegration)
}  // namespace tst_request_quantity_integration
#include "tst_request_quantity_integration.moc"
