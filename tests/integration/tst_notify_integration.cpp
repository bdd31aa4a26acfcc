#include "backoffice_fixture.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/http_request.h"
#include "core/backoffice/transport_service.h"
#include "core/notify/notify_watcher.h"
#include "core/platform/platform.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/navigator.h"
#include "ui/notify/notify_centre.h"
#include "ui/settings/settings_page.h"
#include "ui/shell/shell.h"
#include "ui/transports/transport_detail_page.h"

#include <QDate>
#include <QTest>

namespace tst_notify_integration {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

namespace {
const QString kCompany = QStringLiteral("ATL01");
}  // namespace

// The signed-in Shell watches the stand-in: the carrier moves a transport to
// another status between two looks, the desktop notice names it, and a click
// opens that transport.
class TestNotifyIntegration : public StandInTest {
    Q_OBJECT
private:
    Session m_session;
    std::unique_ptr<Navigator> m_navigator;
    QPointer<Shell> m_shell;

    NotifyWatcher* watcher() { return m_shell->notifyCentre()->watcher(); }

    // A transport of this month that the agenda shows, with its row.
    Row someTransport() {
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        const QList<Row> rows = await(ClientService(m_session).history(
            isoDate(first), isoDate(first.addMonths(1).addDays(-1))));
        return rows.value(0);
    }

    // Moves the transport to a status it does not have; returns its caption.
    QString moveOn(const Row& transport) {
        const bool running = transport.value("Estado") == QLatin1String("C");
        const QString caption = running ? QStringLiteral("Finalizado") : QStringLiteral("Em curso");
        if (!m_server->setTransportStatus(kCompany, transport.value("Agenda").toInt(),
                                          running ? "F" : "C", caption)) {
            return {};
        }
        return caption;
    }

private slots:
    void cleanupTestCase() {
        m_server.reset();
        resetProcessState();
        Platform::reset();
    }
    void init() {
        QVERIFY(m_server->resetData());  // also drops the sessions: sign in again
        m_session = signInDemo();
        m_fake.notifier->shown.clear();
        // Off: the test makes the looks itself.
        m_fake.settings->values.insert("notifyInterval", 0);
        ShellArgs args;
        args.session = m_session;
        args.watch = true;
        m_navigator = std::make_unique<Navigator>();
        m_shell = new Shell(args);
        m_navigator->setRoot(m_shell);
        m_navigator->resize(1200, 800);
        m_navigator->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_navigator.get()));
    }
    void cleanup() {
        m_navigator.reset();
        QVERIFY(m_server->resetFaults());
    }

    void aStatusChangeIsNoticedAndOpensTheTransport() {
        const Row transport = someTransport();
        const QString agenda = transport.value("Agenda");
        QVERIFY(!agenda.isEmpty());
        await(watcher()->look());
        QVERIFY(watcher()->primed());
        QVERIFY(m_fake.notifier->shown.isEmpty());

        const QString caption = moveOn(transport);
        QVERIFY(!caption.isEmpty());
        await(watcher()->look());

        QCOMPARE(m_fake.notifier->shown.size(), 1);
        const DesktopNotice notice = m_fake.notifier->shown.constFirst();
        QCOMPARE(notice.title, QStringLiteral("Transporte #%1: %2").arg(agenda, caption));
        QVERIFY2(notice.body.contains(transport.value("Cidade_Origem") + " → " +
                                      transport.value("Cidade_Destino")),
                 qPrintable(notice.body));
        if (!transport.value("Guia_Transporte").isEmpty()) {
            QVERIFY(notice.body.contains("Guia " + transport.value("Guia_Transporte")));
        }

        m_fake.notifier->click(notice);
        auto* detail = qobject_cast<TransportDetailPage*>(m_navigator->top());
        QVERIFY(detail);
        QCOMPARE(detail->transport(), agenda);
        QTRY_VERIFY(detail->findChild<QWidget*>("detail-card"));  // it read the transport

        // A request's notice opens the requests it is among, a document's the documents owed.
        m_navigator->pop();
        m_fake.notifier->click({"Pedido #77 validado", {}, "request:77"});
        QCOMPARE(m_shell->state().section, Section::Confirmed);
        m_fake.notifier->click({"Novo documento em dívida: 9", {}, "document:9"});
        QCOMPARE(m_shell->state().section, Section::Debt);
    }

    // The language of the notices follows the Shell's.
    void noticesSpeakTheShellsLanguage() {
        const Row transport = someTransport();
        await(watcher()->look());
        m_shell->changeLanguage("en-GB");
        QVERIFY(m_server->setTransportStatus(kCompany, transport.value("Agenda").toInt(), "X",
                                             "Storniert"));
        await(watcher()->look());
        QCOMPARE(m_fake.notifier->shown.size(), 1);
        QCOMPARE(m_fake.notifier->shown[0].title,
                 QStringLiteral("Transport #%1: Cancelled").arg(transport.value("Agenda")));
    }

    // While the back office fails the watch pauses, longer each time; the
    // first good answer resumes it and tells what changed meanwhile.
    void aFailingBackOfficePausesTheWatch() {
        const Row transport = someTransport();
        await(watcher()->look());
        watcher()->setInterval(5);
        QCOMPARE(watcher()->scheduledDelay(), std::chrono::milliseconds(5min));

        QVERIFY(
            m_server->fault(R"({"action":"Trans.Client.History","kind":"fault500","count":2})"));
        QVERIFY(!moveOn(transport).isEmpty());
        await(watcher()->look());
        QCOMPARE(watcher()->failures(), 1);
        QCOMPARE(watcher()->scheduledDelay(), std::chrono::milliseconds(10min));
        await(watcher()->look());
        QCOMPARE(watcher()->scheduledDelay(), std::chrono::milliseconds(20min));
        QVERIFY(m_fake.notifier->shown.isEmpty());

        await(watcher()->look());
        QCOMPARE(watcher()->failures(), 0);
        QCOMPARE(watcher()->scheduledDelay(), std::chrono::milliseconds(5min));
        QCOMPARE(m_fake.notifier->shown.size(), 1);
        QVERIFY(m_fake.notifier->shown[0].title.contains("#" + transport.value("Agenda")));
        watcher()->setInterval(0);
    }

    // A new interval saved in Settings reaches the running watch.
    void theSettingsScreenSetsTheInterval() {
        QCOMPARE(watcher()->interval(), 0);
        m_shell->open(Section::Settings);
        auto* settings = qobject_cast<SettingsPage*>(m_navigator->top());
        QVERIFY(settings);
        QTRY_VERIFY(settings->state().loaded.has_value());
        settings->setNotifyInterval(15);
        await(settings->save());
        QCOMPARE(watcher()->interval(), 15);
        watcher()->setInterval(0);
    }

    // Signed out, a late click on an old notice leads nowhere.
    void aClickAfterSignOutDoesNothing() {
        const Row transport = someTransport();
        await(watcher()->look());
        QVERIFY(!moveOn(transport).isEmpty());
        await(watcher()->look());
        QCOMPARE(m_fake.notifier->shown.size(), 1);
        const DesktopNotice notice = m_fake.notifier->shown[0];
        m_navigator->setRoot(new QWidget);  // the root shows the Login screen again
        QTRY_VERIFY(!m_shell);
        m_fake.notifier->click(notice);
        QCOMPARE(m_navigator->depth(), 1);
    }
};

CARVELA_TEST_MAIN(TestNotifyIntegration)
}  // namespace tst_notify_integration
#include "tst_notify_integration.moc"
