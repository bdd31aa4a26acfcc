/*
 * Exports the finance page and the transport history page to a temporary file, reads that file
 * back and compares it with what the page's table model holds. Each test signs in, swaps the
 * export seams so that a fixed path answers the request for a file name, and builds the page with
 * them. The data arrives asynchronously, so the export starts only once the page says it can
 * export. The written values are then brought to a form comparable with the screen, because the
 * decimal mark and the number formatting depend on the session language.
 */
#include "backoffice_fixture.h"

#include "core/backoffice/transport_service.h"
#include "core/i18n/app_formats.h"
#include "support/async.h"
#include "support/export_check.h"
#include "support/export_runner.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/finance/finance_page.h"
#include "ui/finance/finance_table_model.h"
#include "ui/kit/export_dialog.h"
#include "ui/transports/transport_history_page.h"
#include "ui/transports/transport_table_model.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace tst_export_integration {

using namespace carvela;
using namespace carvela::test;

namespace {

// Exports what a page shows to `path` through the dialog it opens.
bool exportTo(SectionPage& page, const QString& path) {
    // The page has to open its dialog first, since the next call looks that dialog up from the
    // page. The outcome is kept in a local because the dialog is deleted before returning.
    page.exportRows();
    ExportDialog* dialog = openedExportDialog(&page);
    const bool done = finishExport(dialog, path);
    delete dialog;
    return done;
}

// The path is captured by value, so the seams stay valid after the argument is gone. Every request
// for a file name gets this same path, whatever the arguments, and the third seam is left empty.
ExportSeams answering(const QString& path) {
    return {[path](QWidget*, const QString&, const QString&) { return path; },
            [] { return QDir::tempPath(); },
            {}};
}

}  // namespace

// The real pages read the stand-in's demo data; each export reads back as the
// rows on screen.
class TestExportIntegration : public StandInTest {
    Q_OBJECT
private slots:

    // The rows vary the view, the session language and the file name together. The language
    // matters because the expected decimal mark and the CSV separator are derived from it.
    void financeExportsReadBackAsShown_data() {
        QTest::addColumn<bool>("debt");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("file");
        QTest::newRow("statement, xlsx") << false << "PT"
                                         << "statement.xlsx";
        QTest::newRow("statement, csv") << false << "DE"
                                        << "statement.csv";
        QTest::newRow("owed, csv") << true << "GB"
                                   << "owed.csv";
    }
    void financeExportsReadBackAsShown() {
        QFETCH(bool, debt);
        QFETCH(QString, lingua);
        QFETCH(QString, file);
        // Declared before the page, so it is destroyed after it and the directory outlives
        // everything that may write there.
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        const Session ana = signInDemo(kDemoUser, lingua);
        FinanceSeams seams = FinanceSeams::standard();
        seams.exports = answering(path);
        FinancePage page({ana, [] {}, [](Section) {}},
                         debt ? FinanceView::Debt : FinanceView::Statement, seams);
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().loading && page.canExport(), 30000);
        QVERIFY(exportTo(page, path));

        const QChar mark = ExportDialog::decimalMark(lingua);
        auto* table = page.findChild<QTableView*>("finance-table");
        const auto screen = shownRows(*table->model(), {page.model()->printColumn()});
        // A language with a decimal comma needs another field separator: 12,50 would split into
        // two fields in a comma-separated file, so the semicolon is used there.
        const auto written = readExport(path, mark == ',' ? ';' : ',');
        QCOMPARE(written.size(), screen.size());
        QCOMPARE(written.front(), screen.front());
        // The first row is the header, so this asks for at least two data rows and keeps the loop
        // below from passing with nothing to compare.
        QVERIFY(screen.size() > 2);
        // Starts at 1 because the header row has already been compared whole.
        for (int r = 1; r < screen.size(); ++r) {
            for (int c = 0; c < screen.at(r).size(); ++c) {
                const bool amount = page.model()->column(c).kind == FinanceColumn::Kind::Amount;
                // Reading with value() gives an empty string when the written row is too short, so
                // a missing cell shows up as a mismatch.
                QString got = written.at(r).value(c);
                // Amounts are compared in a plain form with a point: with a comma as the mark, a
                // written 12,50 becomes 12.50, and plainAmount does the same job for the screen
                // text.
                if (amount) {
                    got.replace(mark, QLatin1Char('.'));
                } else if (got.startsWith("'")) {
                    // A text cell may carry a leading apostrophe in the file that the screen does
                    // not show. Only one is dropped, so '+5 compares as +5.
                    got.remove(0, 1);
                }
                QCOMPARE(got, amount ? plainAmount(screen.at(r).at(c), mark) : screen.at(r).at(c));
            }
        }
    }

    void historyExportReadsBackAsShown() {
        QTemporaryDir dir;
        const QString path = dir.filePath("history.xlsx");
        const Session ana = signInDemo(kDemoUser, "PT");
        TransportHistorySeams seams = TransportHistorySeams::standard();
        seams.exports = answering(path);
        TransportHistoryPage page({ana, [] {}, [](Section) {}}, TransportListView::History,
                                  QString(), seams);
        QTRY_VERIFY_WITH_TIMEOUT(page.canExport(), 30000);
        QVERIFY(exportTo(page, path));
        // A column per field of the rows shown, in their order; the number
        // and the quantity read back as the screen shows them.
        const auto written = readExport(path);
        const TransportTableModel& model = *page.model();
        QVERIFY(model.rowCount() > 2);
        // One more row than the model has, for the header; model row r is therefore found at
        // written row r + 1.
        QCOMPARE(written.size(), model.rowCount() + 1);
        QCOMPARE(written.front().size(), 16);
        QCOMPARE(written.front().at(12), QStringLiteral("Quantidade (t)"));
        for (int r = 0; r < model.rowCount(); ++r) {
            const QStringList& line = written.at(r + 1);
            // The screen packs several fields into one cell: columns 7, A and B of the file must
            // appear as #7, A and B on its first three lines. Only the start is compared, so the
            // cell may go on after them.
            QVERIFY(model.index(r, TransportTableModel::Transport)
                        .data()
                        .toString()
                        .startsWith("#" + line.at(0) + "\n" + line.at(1) + "\n" + line.at(2)));
            // The file holds the bare quantity, so it is formatted here before comparing. The
            // language has to be the one used to sign in.
            QCOMPARE(AppFormats("PT").quantity(line.at(12)),
                     model.index(r, TransportTableModel::Quantity).data().toString());
            QCOMPARE(line.at(6), model.rowAt(r).value("Data_Origem"));
        }
    }
};

CARVELA_TEST_MAIN(TestExportIntegration)
}  // namespace tst_export_integration
#include "tst_export_integration.moc"
