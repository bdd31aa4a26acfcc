// Screenshots of the finance pages for the documentation, against the running
// stand-in back office and its demo data: the statement and the documents owed
// of the level-7 user, the explanation that a level-3 user sees, and the
// first page of the statement PDF of a month-end pack.
#include "backoffice_fixture.h"
#include "core/backoffice/transport_service.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/screenshot_look.h"
#include "ui/finance/finance_page.h"
#include "ui/kit/theme.h"

#include <poppler-qt6.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace carvela;

namespace {

// Shows the page at the given size, waits until its content has settled and writes what it draws
// as an image. The result is that of the image save alone: a window that is not exposed only gives
// a warning, and after 30 seconds the page is grabbed as it stands.
bool save(FinancePage& page, const QSize& size, const QString& path) {
    page.resize(size);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page)) {
        qWarning("window not exposed: %s", qPrintable(path));
    }
    QDeadlineTimer deadline(30000);
    // An allowed page must also have its addresses, which can still be missing when loading is
    // false. The allowed() test lets a denied page through as soon as it stops loading; without it
    // an empty address list would hold that page until the deadline.
    while ((page.state().loading || (page.allowed() && page.state().addresses.isEmpty())) &&
           !deadline.hasExpired()) {
        QTest::qWait(50);
    }
    QTest::qWait(300);
    return page.grab().save(path);
}

// Writes the statement's month-end pack and renders its PDF's first page.
bool savePackPage(const Session& session, const QString& path) {
    // Removed with all it holds when the function returns, so the PDF has to be rendered before
    // then.
    QTemporaryDir parent;
    FinanceSeams seams = FinanceSeams::standard();
    // Answers the folder prompt at once, as nobody is there to do it. The path is captured by
    // value.
    seams.exports.chooseFolder = [folder = parent.path()](QWidget*, const QString&,
                                                          const QString&) { return folder; };
    FinancePage page({session, [] {}, [](Section) {}}, FinanceView::Statement, seams);
    page.resize(1200, 820);
    page.show();
    QDeadlineTimer deadline(60000);
    auto* action = page.findChild<QToolButton*>("finance-pack");
    // The button's enabled state is the only progress signal used here: enabled once the pack can
    // be asked for, disabled while it is written, enabled again at the end. Both loops share one
    // 60-second deadline.
    while (!action->isEnabled() && !deadline.hasExpired()) {
        QTest::qWait(50);
    }
    action->click();
    // Lets the click take effect first; a button still enabled at this point would end the next
    // loop at once.
    QTest::qWait(100);
    while (!action->isEnabled() && !deadline.hasExpired()) {
        QTest::qWait(50);
    }
    // The pack is looked for as a subfolder of the chosen folder, so its name need not be known.
    const QStringList found = QDir(parent.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (found.isEmpty()) {
        return false;
    }
    const QDir pack(parent.filePath(found.first()));
    const QStringList pdfs = pack.entryList({QStringLiteral("statement_*.pdf")});
    auto document = pdfs.isEmpty() ? nullptr : Poppler::Document::load(pack.filePath(pdfs.first()));
    if (!document || document->numPages() < 1) {
        return false;
    }
    // Hints apply to later rendering, so they come before renderToImage. At 110 dots per inch an
    // A4 page would be about 910 by 1286 pixels.
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return document->page(0)->renderToImage(110, 110).save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    applyTheme(application, carvela::test::screenshotLook());
    auto fake = test::FakePlatform::install();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    test::Backoffice server;
    if (!server.isRunning()) {
        qCritical("%s", qPrintable(server.error()));
        return 1;
    }
    fake.settings->values.insert("api", server.url("/service.asmx").toString());
    const QString password = QStringLiteral("Carvela#2026");
    const Session ana = test::await(TransportService::login("ana.silva@cliente.example", password))
                            .with("Lingua", "PT");
    const Session rui = test::await(TransportService::login("rui.costa@cliente.example", password))
                            .with("Lingua", "PT");

    FinancePage statement({ana, [] {}, [](Section) {}}, FinanceView::Statement);
    FinancePage debt({ana, [] {}, [](Section) {}}, FinanceView::Debt);
    FinancePage denied({rui, [] {}, [](Section) {}}, FinanceView::Statement);
    // The chain stops at the first picture that fails, so the later ones are then not made and the
    // exit code is 1.
    const bool saved = save(statement, {1200, 820}, out.filePath("finance-statement.png")) &&
                       save(debt, {1200, 820}, out.filePath("finance-debt.png")) &&
                       save(denied, {900, 500}, out.filePath("finance-denied.png")) &&
                       savePackPage(ana, out.filePath("finance-month-end-pack.png"));
    return saved ? 0 : 1;
}
