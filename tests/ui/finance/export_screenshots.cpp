// A screenshot of the export dialog for the documentation, opened from the
// statement of the stand-in's demo data:
//   export_screenshots <folder>
#include "backoffice_fixture.h"
#include "core/backoffice/transport_service.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/screenshot_look.h"
#include "ui/finance/finance_page.h"
#include "ui/kit/export_dialog.h"
#include "ui/kit/theme.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

using namespace carvela;

// Returns 1 when the back office does not start, when no dialog turns up or when the image can't
// be saved. The path is printed before that last result is returned, so the exit code, not the
// output, tells whether the picture exists.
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
    // Set before the login, because login is given no address of its own.
    fake.settings->values.insert("api", server.url("/service.asmx").toString());
    const Session ana = test::await(TransportService::login("ana.silva@cliente.example",
                                                            QStringLiteral("Carvela#2026")))
                            .with("Lingua", "PT");

    FinanceSeams seams = FinanceSeams::standard();
    // The file is only proposed here, never written.
    seams.exports.folder = [] { return QStringLiteral("/home/ana/Documentos"); };
    seams.exports.chooseFile = [](QWidget*, const QString&, const QString&) { return QString(); };
    FinancePage statement({ana, [] {}, [](Section) {}}, FinanceView::Statement, seams);
    statement.resize(1200, 820);
    statement.show();
    QDeadlineTimer deadline(30000);
    // qWait keeps the event loop running, so the answers the page waits for can arrive; a plain
    // sleep would hold them back.
    while (!statement.canExport() && !deadline.hasExpired()) {
        QTest::qWait(50);
    }
    statement.exportRows();
    auto* dialog = statement.findChild<ExportDialog*>();
    if (!dialog) {
        qCritical("no export dialog");
        return 1;
    }
    dialog->adjustSize();
    // Only a warning, as grab() renders the widget itself and doesn't copy the screen.
    if (!QTest::qWaitForWindowExposed(dialog)) {
        qWarning("dialog not exposed");
    }
    // Gives pending layout and paint events time to run before the picture is taken.
    QTest::qWait(300);
    const QString path = out.filePath(QStringLiteral("export-dialog.png"));
    const bool saved = dialog->grab().save(path);
    qInfo().noquote() << path;
    return saved ? 0 : 1;
}
