// Signs in to the stand-in, lets the watch look twice while the carrier moves a
// transport to another status, and draws the notice it gave the desktop the
// way a notification service shows it, over the window. Also the Settings
// screen with the interval. One PNG each into the given folder.
#include "backoffice_fixture.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/transport_service.h"
#include "core/notify/notify_watcher.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/screenshot_look.h"
#include "ui/kit/navigator.h"
#include "ui/kit/section_page.h"
#include "ui/kit/theme.h"
#include "ui/notify/notify_centre.h"
#include "ui/shell/shell.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

using namespace carvela;

namespace {

void settle() {
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(25);
    }
}

// A notice as desktop notification services draw one: a card in the top
// right corner with the app's icon and name, the title and the body.
QPixmap withNotice(QPixmap window, const DesktopNotice& notice) {
    QPainter p(&window);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal scale = window.devicePixelRatio();
    const QRectF card(window.width() / scale - 436, 16, 420, 112);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    p.fillPath(shape.translated(0, 3), QColor(0, 0, 0, 40));
    p.fillPath(shape, QColor(0x2b, 0x2f, 0x36));
    const QRectF icon(card.left() + 16, card.top() + 16, 40, 40);
    p.drawPixmap(icon.toRect(), QPixmap(QStringLiteral(":/assets/carvela.png")));
    QFont font = QApplication::font();
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(QColor(0xb8, 0xbe, 0xc8));
    const qreal left = icon.right() + 14;
    const qreal width = card.right() - 16 - left;
    p.drawText(QRectF(left, card.top() + 14, width, 16), Qt::AlignLeft, QStringLiteral("Carvela"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(left, card.top() + 34, width, 22), Qt::AlignLeft,
               QFontMetrics(font).elidedText(notice.title, Qt::ElideRight, int(width)));
    font.setPixelSize(13);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(0xe1, 0xe4, 0xe8));
    p.drawText(QRectF(left, card.top() + 60, width, 40), Qt::AlignLeft | Qt::TextWordWrap,
               notice.body);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    applyTheme(application, carvela::test::screenshotLook());
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    auto fake = test::FakePlatform::install();
    fake.settings->values.insert("notifyInterval", 0);  // the looks below are made by hand
    test::Backoffice server;
    if (!server.isRunning()) {
        qWarning().noquote() << "the stand-in did not start:" << server.error();
        return 1;
    }
    fake.settings->values.insert("api", server.url("/service.asmx").toString());
    const Session session = test::await(TransportService::login(
        QStringLiteral("ana.silva@cliente.example"), QStringLiteral("Carvela#2026")));

    ShellArgs args;
    args.session = session;
    args.watch = true;
    Navigator navigator;
    auto* shell = new Shell(args);
    navigator.setRoot(shell);
    navigator.resize(1280, 800);
    navigator.show();
    if (!QTest::qWaitForWindowExposed(&navigator)) {
        qWarning("the window was not exposed");
    }
    shell->open(Section::Agenda);

    // Whatever this month's first transport is doing, the planning moves it on.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QList<Row> rows = test::await(
        ClientService(session).history(isoDate(first), isoDate(first.addMonths(1).addDays(-1))));
    if (rows.isEmpty()) {
        qWarning("the stand-in has no transport this month");
        return 1;
    }
    NotifyWatcher* watcher = shell->notifyCentre()->watcher();
    test::await(watcher->look());
    const bool running = rows[0].value("Estado") == QLatin1String("C");
    server.setTransportStatus(QStringLiteral("ATL01"), rows[0].value("Agenda").toInt(),
                              running ? "F" : "C", running ? "Finalizado" : "Em curso");
    test::await(watcher->look());
    if (fake.notifier->shown.isEmpty()) {
        qWarning("the watch gave no notice");
        return 1;
    }
    // The agenda shows the new status too.
    if (auto* page = qobject_cast<SectionPage*>(shell->currentPage())) {
        page->reloadPage();
    }
    settle();
    withNotice(navigator.grab(), fake.notifier->shown.constFirst())
        .save(QDir(folder).filePath(QStringLiteral("notify-notice.png")));

    fake.settings->values.insert("notifyInterval", 5);  // the Settings screen shows the default
    shell->open(Section::Settings);
    settle();
    navigator.grab().save(QDir(folder).filePath(QStringLiteral("notify-settings.png")));
    return 0;
}
