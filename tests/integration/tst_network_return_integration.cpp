// A laptop that sleeps with a read on its way: the network goes, the read
// ends by its own limit, the page offers to read again, and once the network
// is back the same page reads.
#include "backoffice_fixture.h"
#include "core/backoffice/http_request.h"
#include "support/client_limit.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/reading_page.h"
#include "ui/root/app.h"
#include "ui/shell/shell.h"
#include "window_sign_in.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tst_network_return_integration {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

class TestNetworkReturnIntegration : public StandInTest {
    Q_OBJECT
private slots:

    // "slow": nothing comes back while the network is away; "stall": half the
    // answer came before it went.
    void aReadCaughtBySleepEndsByItsLimitAndReadsAgain_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("nothing came") << "slow";
        QTest::newRow("half came") << "stall";
    }
    void aReadCaughtBySleepEndsByItsLimitAndReadsAgain() {
        QFETCH(QString, kind);
        QVERIFY(m_server->resetData());
        App app;
        app.resize(1280, 800);
        app.show();
        signInThroughTheWindow(app);
        auto* shell = static_cast<Shell*>(app.shell());
        shell->open(Section::History);
        auto* page = qobject_cast<ReadingPage*>(shell->currentPage());
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->readState(), ReadState::Done, 30000);

        // The network goes away for longer than the limit of a read.
        auto shortLimit = std::make_unique<SharedClientLimit>(1500ms);
        QVERIFY(m_server->fault(
            QStringLiteral(R"({"path":"/service.asmx","kind":"%1","delayMs":30000,"count":-1})")
                .arg(kind)
                .toUtf8()));
        QElapsedTimer clock;
        clock.start();
        page->reloadPage();
        QTRY_COMPARE(page->readState(), ReadState::Running);
        QTRY_COMPARE_WITH_TIMEOUT(page->readState(), ReadState::Failed, 10000);
        QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
        auto* retry = page->findChild<QPushButton*>("retry");
        QVERIFY(retry && retry->isVisible());
        QVERIFY(page->findChild<QLabel*>("read-error")->isVisible());

        // The network is back: the page reads again when asked.
        QVERIFY(m_server->resetFaults());
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->readState(), ReadState::Done, 30000);
    }
};

CARVELA_TEST_MAIN(TestNetworkReturnIntegration)
}  // namespace tst_network_return_integration
#include "tst_network_return_integration.moc"
