#include "backoffice_fixture.h"
#include "carvela/build_settings.h"
#include "core/backoffice/transport_service.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/transports/cargo_chart.h"
#include "ui/transports/summary_page.h"
#include "ui/transports/transport_detail_page.h"
#include "ui/transports/transport_history_page.h"
#include "ui/transports/transport_table_model.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace tst_transport_integration {

using namespace carvela;
using namespace carvela::test;

// The transport screens against the stand-in back office, over HTTPS on loopback.
class TestTransportIntegration : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Backoffice> m_server;
    FakePlatform m_fake{};
    Session m_session;

    // Builds the context a page needs from the shared session, with a refresh callback that does
    // nothing. When opened is given, each section the page asks for is appended to it, so the list
    // must outlive the page.
    PageContext context(QList<Section>* opened = nullptr) {
        return {m_session, [] {},
                [opened](Section section) {
                    if (opened) {
                        opened->append(section);
                    }
                }};
    }

private slots:
    void initTestCase() {
        // Attachments are addressed on the carrier's file server host.
        m_server = startStandIn(
            m_fake, QStringList{"--public-host", QString::fromUtf8(build::fileServerHost)});
        // QVERIFY2 returns from this method on failure, so no sign-in is tried against a server
        // that did not start.
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        m_session = signInDemo(kDemoUser, QStringLiteral("PT"));
    }
    void cleanupTestCase() {
        m_server.reset();
        resetProcessState();
    }

    void homePageLoadsTheDemoSummary() {
        // Declared before the page, which keeps a pointer to it through the context callback.
        QList<Section> opened;
        SummaryPage page(context(&opened));
        QTRY_COMPARE_WITH_TIMEOUT(page.readState(), ReadState::Done, 30000);
        QCOMPARE(page.findChild<QLabel*>("summary-name")->text(), m_session.valueOr("Name", ""));
        QCOMPARE(page.findChild<QWidget*>("summary-tiles")->findChildren<QPushButton*>().size(), 9);
        QVERIFY(page.findChild<CargoChart*>("chart-Todos")->data().total > 0);
        page.findChild<QPushButton*>("tile-Proximos")->click();
        QCOMPARE(opened, QList<Section>{Section::Agenda});
    }

    void agendaAndHistoryLoadTheDemoTransports() {
        TransportHistoryPage agenda(context(), TransportListView::Agenda, QString());
        QTRY_COMPARE_WITH_TIMEOUT(agenda.state().read, ReadState::Done, 30000);
        TransportHistoryPage history(context(), TransportListView::History, QStringLiteral("F"));
        QTRY_COMPARE_WITH_TIMEOUT(history.state().read, ReadState::Done, 30000);
        QVERIFY(history.state().rows->size() > 0);
        // Without this check an empty list would pass the loop below without comparing anything.
        QVERIFY(history.model()->rowCount() > 0);
        for (int i = 0; i < history.model()->rowCount(); ++i) {
            QCOMPARE(history.model()->rowAt(i).value("Estado"), QStringLiteral("F"));
        }
    }

    void detailOpensItsAttachmentAndInvoice() {
        // A finished transport with attachments and an invoice.
        TransportHistoryPage history(context(), TransportListView::History, QStringLiteral("F"));
        QTRY_COMPARE_WITH_TIMEOUT(history.state().read, ReadState::Done, 30000);
        bool checked = false;
        // Tries the finished transports in turn and stops at the first one that offers both
        // buttons.
        for (int i = 0; i < history.model()->rowCount() && !checked; ++i) {
            TransportDetailPage page(m_session, history.model()->rowAt(i).value("Agenda"));
            // A failed read ends the wait as well, instead of using up the 30 seconds. The page is
            // never shown, so isVisibleTo() is used where isVisible() would stay false.
            QTRY_VERIFY_WITH_TIMEOUT(
                page.loaded() || page.findChild<QLabel*>("read-error")->isVisibleTo(&page), 30000);
            auto* invoice = page.findChild<QPushButton*>("transport-invoice");
            auto* files = page.findChild<QPushButton*>("transport-files-shortcut");
            if (!invoice || !files) {
                continue;
            }
            // Drops addresses from earlier steps, so that the positions checked below are 0 for
            // the attachment and 1 for the invoice.
            m_fake.launcher->opened.clear();
            files->click();
            auto* list = page.findChild<QListView*>("attachment-list");
            await(page.open(list->model()->index(0, 0).data(Qt::UserRole + 1).toString()));
            await(page.open());
            QCOMPARE(m_fake.launcher->opened.size(), 2);
            QVERIFY(m_fake.launcher->opened.at(0).path().startsWith("/File/"));
            QVERIFY(m_fake.launcher->opened.at(0).path().endsWith(".pdf"));
            QCOMPARE(m_fake.launcher->opened.at(1).scheme(), QStringLiteral("https"));
            QVERIFY(m_fake.launcher->opened.at(1).hasQuery());
            // Both openings must succeed without leaving a message on the page.
            QVERIFY(page.findChild<TransientMessage*>()->text().isEmpty());
            checked = true;
        }
        // Fails when the loop ran out of rows, since then none of the checks above was reached.
        QVERIFY2(checked, "no finished transport with attachments and an invoice");
    }
};

CARVELA_TEST_MAIN(TestTransportIntegration)
}  // namespace tst_transport_integration
#include "tst_transport_integration.moc"
