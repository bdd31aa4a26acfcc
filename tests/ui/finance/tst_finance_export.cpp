/*
 * Runs the finance page's export against canned rows and reads the written file back to compare it
 * with the table on screen. A World holds the rows, a temporary folder and the answer to the file
 * prompt, and hands them to the page through its seams, so neither a server nor a native dialog is
 * needed. Each test waits for loading to end, calls exportRows and then looks for an ExportDialog
 * among the page's children. That dialog gives the proposed path and the note on row order, and
 * finishing it writes the file.
 */
#include "support/export_check.h"
#include "support/export_runner.h"
#include "support/test_main.h"
#include "ui/finance/finance_page.h"
#include "ui/finance/finance_table_model.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tst_finance_export {

using namespace carvela;

namespace {

// Wraps a value in a task that finishes without waiting for anything, for seams that must return a
// coroutine.
template <typename T>
QCoro::Task<T> ready(T value) {
    co_return value;
}

// Builds one statement row as the back office would send it, with every value as text. The
// document number is the first three characters of the description, so "Nota" gives "Not".
Row movement(const QString& day, const QString& description, const QString& debit,
             const QString& credit, const QString& balance) {
    return Row{{"Empresa", "ATL01"},       {"Data_Movimento", day + "T00:00:00"},
               {"Descricao", description}, {"Documento", description.left(3)},
               {"Valor_Debito", debit},    {"Valor_Credito", credit},
               {"Sistema", "0"},           {"Anulado", "0"},
               {"Subtotal", balance}};
}

// The seams keep a pointer to this object, so it must outlive the page; the tests declare it
// first, which destroys it last.
struct World {
    QTemporaryDir dir;
    QString chosen;
    // The rows mix decimal commas and points, up to four decimals, non-Latin text and a
    // description that starts like a formula. The balances add up: 1234.56 - 5000.1 = -3765.54,
    // then + 0.004 = -3765.536, then + 12.3456 = -3753.1904.
    QList<Row> rows{movement("2024-03-05", "Fatura Nº 1 — São João", "1234,56", "", "1234.5600"),
                    movement("2024-03-09", "Crédito Zürich 株式会社", "", "5000.1", "-3765.5400"),
                    movement("2024-04-01", "=cmd|' /C calc'!A0", "0,004", "", "-3765.5360"),
                    movement("2024-04-02", "Nota", "12.3456", "", "-3753.1904")};

    FinanceSeams seams() {
        FinanceSeams seams;
        // Gives the same rows whatever account or period is asked for, so a changed period shows
        // in the file name and not in the data.
        seams.read = [this](Session, QString, bool, QString, QString) { return ready(rows); };
        seams.addresses = [](Session) { return ready(QList<Row>()); };
        seams.today = [] { return QDate(2024, 5, 31); };
        // Reads the member when it is called, so a test can set the path after the page is built.
        seams.exports.chooseFile = [this](QWidget*, const QString&, const QString&) {
            return chosen;
        };
        seams.exports.folder = [this] { return dir.path(); };
        return seams;
    }
};

}  // namespace

class TestFinanceExport : public QObject {
    Q_OBJECT
private slots:
    // The export holds the rows as the table shows them, sorted as shown,
    // without the print column; amounts as plain decimals, dates as dates.
    void exportMatchesTheScreen_data() {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx, Portuguese") << "PT"
                                          << "statement.xlsx";
        QTest::newRow("csv, Portuguese") << "PT"
                                         << "statement.csv";
        QTest::newRow("csv, English") << "en-GB"
                                      << "statement.csv";
    }
    // Runs once for each row of the data function above. The expected text is taken from the table
    // model after sorting, so the check follows the screen and not the order in which the rows
    // were received.
    void exportMatchesTheScreen() {
        QFETCH(QString, lingua);
        QFETCH(QString, file);
        World world;
        FinancePage page(
            {Session({{"Sessao", "k"}, {"Level", "7"}, {"Lingua", lingua}}), [] {}, [](Section) {}},
            FinanceView::Statement, world.seams());
        QTRY_VERIFY(!page.state().loading);
        QVERIFY(page.canExport());
        auto* table = page.findChild<QTableView*>("finance-table");
        table->sortByColumn(2, Qt::DescendingOrder);  // debit, largest first

        world.chosen = world.dir.filePath(file);
        page.exportRows();
        auto* dialog = page.findChild<ExportDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->path().startsWith(world.dir.path()));
        // Today is fixed at 2024-05-31. Three months earlier there is no 31st, so the period
        // starts on the last day of February, the 29th in a leap year.
        QVERIFY2(dialog->path().endsWith("_2024-02-29_2024-05-31.xlsx"),
                 qPrintable(dialog->path()));
        QVERIFY(test::finishExport(dialog, file));

        const QChar mark = ExportDialog::decimalMark(lingua);
        const int printColumn = page.model()->printColumn();
        const auto screen = test::shownRows(*table->model(), {printColumn});
        // With a decimal comma the fields are split at semicolons, since splitting at commas would
        // cut 1234,56 in two.
        auto written = test::readExport(world.chosen, mark == ',' ? ';' : ',');
        QCOMPARE(written.size(), screen.size());
        // The headings as shown, the running balance's second line in brackets.
        QStringList headings = screen.front();
        // A line break in the heading becomes a space and brackets in the file: "A\nB" is expected
        // as "A (B)".
        const QStringList balance = headings[4].split('\n');
        QCOMPARE(balance.size(), 2);
        headings[4] = balance[0] + " (" + balance[1] + ")";
        QCOMPARE(written.front(), headings);
        QCOMPARE(dialog->note(),
                 lingua == "PT" ? QStringLiteral("Ordem das linhas: por Débito, decrescente (o "
                                                 "saldo segue a ordem original)")
                                : QStringLiteral("Row order: by Debit, descending (the "
                                                 "balance follows the original order)"));
        // One heading row and the four movements.
        QCOMPARE(screen.size(), 5);
        for (int r = 1; r < screen.size(); ++r) {
            for (int c = 0; c < screen.at(r).size(); ++c) {
                // Columns 0 and 1 are compared as text; from 2 on they are debit, credit and
                // balance, compared as plain decimals with a point.
                const bool amount = c >= 2;
                const QString shown =
                    amount ? test::plainAmount(screen.at(r).at(c), mark) : screen.at(r).at(c);
                QString got = written.at(r).value(c);
                // Only the CSV carries the language's decimal mark, so only there is it turned
                // into a point before comparing.
                if (amount && file.endsWith("csv")) {
                    got.replace(mark, QLatin1Char('.'));
                }
                if (c == 1 && got.startsWith("'=")) {
                    got.remove(0, 1);  // CSV keeps a formula as text
                }
                QCOMPARE(got, shown);
            }
        }
        // Sorted by debit: 1234.56 first; the negative running balance is there.
        QCOMPARE(written.at(1).at(2), file.endsWith("csv") && mark == ','
                                          ? QStringLiteral("1234,56")
                                          : QStringLiteral("1234.56"));
        QVERIFY(std::any_of(written.begin() + 1, written.end(),
                            [](const QStringList& row) { return row.value(4).startsWith('-'); }));
    }

    // The file is named after the period the rows were read for, not one
    // typed since; in the answer's order the export says so.
    void theProposedNameIsThePeriodLoaded() {
        World world;
        FinanceSeams seams = world.seams();
        // Stands in for the calendar: clicking the start field gets 1 January 2024 without a
        // popup.
        seams.pickDate = [](QWidget*, QDate, QString) {
            return ready(std::optional<QDate>(QDate(2024, 1, 1)));
        };
        FinancePage page(
            {Session({{"Sessao", "k"}, {"Level", "7"}, {"Lingua", "PT"}}), [] {}, [](Section) {}},
            FinanceView::Statement, seams);
        QTRY_VERIFY(!page.state().loading);
        page.resize(900, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* start = page.findChild<QLineEdit*>("finance-start");
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_COMPARE(start->text(), QStringLiteral("2024-01-01"));  // typed, not searched

        page.exportRows();
        auto* dialog = page.findChild<ExportDialog*>();
        QVERIFY(dialog);
        QVERIFY2(dialog->path().endsWith("_2024-02-29_2024-05-31.xlsx"),
                 qPrintable(dialog->path()));
        QCOMPARE(dialog->note(), QStringLiteral("Ordem das linhas: original (a do saldo)"));
        dialog->close();
        // The closed dialog must be gone before the next export, or findChild could return the old
        // one with its old path.
        QTRY_VERIFY(!page.findChild<ExportDialog*>());

        page.findChild<QPushButton*>("finance-search")->click();
        QTRY_VERIFY(!page.state().loading);
        page.exportRows();
        dialog = page.findChild<ExportDialog*>();
        QVERIFY(dialog);
        QVERIFY2(dialog->path().endsWith("_2024-01-01_2024-05-31.xlsx"),
                 qPrintable(dialog->path()));
    }

    // A long statement's table is made off the window's thread from the rows
    // as shown at the click: the dialog opens when it is ready, with the
    // rows in the order shown and the note on that order.
    void aLongStatementIsExportedAsShown() {
        World world;
        world.rows.clear();
        // Debits run through 0 to 6 again and again, so sorting meets many equal values.
        for (int i = 0; i < 2500; ++i) {
            world.rows.append(movement("2024-03-05", QStringLiteral("Mov %1").arg(i),
                                       QString::number(i % 7), "", "0.0000"));
        }
        FinancePage page(
            {Session({{"Sessao", "k"}, {"Level", "7"}, {"Lingua", "PT"}}), [] {}, [](Section) {}},
            FinanceView::Statement, world.seams());
        QTRY_VERIFY(!page.state().loading);
        auto* sorted =
            qobject_cast<FinanceSortModel*>(page.findChild<QTableView*>("finance-table")->model());
        sorted->sort(2, Qt::DescendingOrder);
        // The sort may finish after the call returns, and exporting sooner could take the rows in
        // their old order.
        QTRY_VERIFY(sorted->sorted());

        world.chosen = world.dir.filePath("long.csv");
        page.exportRows();
        QVERIFY(!page.findChild<ExportDialog*>());  // being made
        ExportDialog* dialog = nullptr;
        // The macro evaluates its expression again on each try, so the assignment repeats the
        // search until the dialog exists.
        QTRY_VERIFY((dialog = page.findChild<ExportDialog*>()));
        QCOMPARE(dialog->note(), QStringLiteral("Ordem das linhas: por Débito, decrescente (o "
                                                "saldo segue a ordem original)"));
        QVERIFY(test::finishExport(dialog, "long.csv"));
        const auto written = test::readExport(world.chosen);
        QCOMPARE(written.size(), 2501);
        // Checks every 97th row, 26 in all, against the sorted model. The file is one row ahead
        // because of its headings.
        for (int r = 0; r < sorted->rowCount(); r += 97) {
            QCOMPARE(written.at(r + 1).at(1), sorted->index(r, 1).data().toString());
        }
        // Debit 6 first occurs at i = 6, and rows with equal debits keep the order in which they
        // were received.
        QCOMPARE(written.at(1).at(1), QStringLiteral("Mov 6"));  // the largest, first received
    }

    // With no rows the button is disabled, and calling exportRows directly opens no dialog either,
    // so the guard doesn't rest on the button alone.
    void theExportActionFollowsTheRows() {
        World world;
        world.rows.clear();
        FinancePage page(
            {Session({{"Sessao", "k"}, {"Level", "7"}, {"Lingua", "DE"}}), [] {}, [](Section) {}},
            FinanceView::Debt, world.seams());
        QTRY_VERIFY(!page.state().loading);
        auto* action = page.findChild<QToolButton*>("export");
        QVERIFY(action);
        QCOMPARE(action->toolTip(), QStringLiteral("Exportieren"));
        QVERIFY(!page.canExport());
        QVERIFY(!action->isEnabled());
        page.exportRows();
        QVERIFY(!page.findChild<ExportDialog*>());
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT is included at the
// end.
CARVELA_TEST_MAIN(TestFinanceExport)
}  // namespace tst_finance_export
#include "tst_finance_export.moc"
