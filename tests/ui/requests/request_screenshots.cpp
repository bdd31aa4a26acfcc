// Screenshots of the request screens with the stand-in's demo data: the
// agreed prices, the request form (wide and narrow) and both request lists.
//   request_screenshots <folder>

#include "backoffice_fixture.h"
#include "core/backoffice/transport_service.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/screenshot_look.h"
#include "ui/kit/theme.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/customer_requests_page.h"
#include "ui/requests/mobile_request.h"
#include "ui/requests/mobile_request_body.h"
#include "ui/requests/request_pane_body.h"
#include "ui/requests/tablet_request.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace carvela;
using namespace carvela::test;

namespace {

// Runs the event loop in steps of 20 ms until ready() holds or 30 seconds have passed, then 300 ms
// more so that layout and painting can catch up. A timeout is not reported: the caller goes on and
// captures whatever is on screen. With a predicate that is true at once, this is just the 300 ms
// pause.
template <typename Ready>
void settle(Ready ready) {
    QDeadlineTimer deadline(30000);
    while (!ready() && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    QTest::qWait(300);
}

// Renders the widget itself, not the desktop, so overlapping windows do not matter. The folder
// must already exist, because QPixmap::save does not create it.
void save(QWidget* widget, const QDir& folder, const char* name) {
    const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    widget->grab().save(path);
    qInfo().noquote() << path;
}

}  // namespace

// The order of the locals matters: they are destroyed in reverse, so the screens go before the
// session, the server and finally the QApplication that widgets depend on.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    applyTheme(application, carvela::test::screenshotLook());
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    FakePlatform fake = FakePlatform::install();
    Backoffice server;
    if (!server.isRunning()) {
        qCritical().noquote() << server.error();
        return 1;
    }
    // Must be set before the login below, so that the login already goes to the local server's
    // address.
    fake.settings->values.insert("api", server.url("/service.asmx").toString());
    const Session session =
        await(TransportService::login(QStringLiteral("ana.silva@cliente.example"),
                                      QStringLiteral("Carvela#2026")))
            .with(QStringLiteral("Lingua"), QStringLiteral("PT"));

    TabletRequest wide(session, [] {});
    wide.resize(1200, 760);
    wide.show();
    settle([&] { return wide.body()->priceList()->readState() == ReadState::Done; });
    save(&wide, folder, "requests-prices");
    // Choosing a price fills the form from it, so this has to wait until the read above is done
    // and there is a row 0. The fields are then found by object name, and the result is used
    // unchecked, so a renamed field breaks this program.
    wide.body()->priceList()->choose(0);
    CustomerRequestForm* form = wide.body()->form();
    form->findChild<QLineEdit*>("request-origin-phone")->setText("+351 218 123 456");
    form->findChild<QLineEdit*>("request-guide")->setText("GT-20417");
    settle([] { return true; });
    save(&wide, folder, "requests-form-wide");

    MobileRequest narrow(session, [] {});
    narrow.resize(420, 900);
    narrow.show();
    // Kept for the last picture as well, after the pane has gone back from the form to the prices.
    RequestPaneBody* body = narrow.body()->body();
    settle([&] { return body->priceList()->readState() == ReadState::Done; });
    body->priceList()->choose(2);
    settle([] { return true; });
    save(&narrow, folder, "requests-form-narrow");

    // Both list pages stay alive after their wide picture, so the card pictures further down need
    // only a resize and a pause, not another read.
    CustomerRequestsPage drafts(
        session, [] {}, RequestListView::Drafts);
    drafts.resize(1100, 560);
    drafts.show();
    settle([&] { return drafts.readState() == ReadState::Done; });
    save(&drafts, folder, "requests-drafts");

    CustomerRequestsPage confirmed(
        session, [] {}, RequestListView::Confirmed);
    confirmed.resize(1100, 600);
    confirmed.show();
    settle([&] { return confirmed.readState() == ReadState::Done; });
    save(&confirmed, folder, "requests-confirmed");
    // Narrow, the lists show cards.
    drafts.resize(480, 760);
    settle([] { return true; });
    save(&drafts, folder, "requests-drafts-cards");
    confirmed.resize(480, 760);
    settle([] { return true; });
    save(&confirmed, folder, "requests-confirmed-cards");
    // Leaves the form opened by choose(2); the pane is still 420 wide, which is what gives the
    // prices as cards.
    narrow.body()->back();
    settle([&] { return body->priceList()->readState() == ReadState::Done; });
    save(&narrow, folder, "requests-prices-cards");
    return 0;
}
