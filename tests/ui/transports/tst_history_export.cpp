/*
 * Tests the export of the transport history page, from the press of export to the file on disk.
 * World supplies the rows, a fixed today and the folder and file the export asks for, through the
 * seams handed to the page. The tests narrow the page's list by status, search or calendar day;
 * exportPage then goes through the dialog and reads the written file back, so that its rows can be
 * compared with those shown. The seams point back into World, so a World has to outlive its page.
 */
#include "support/export_check.h"
#include "support/export_runner.h"
#include "support/test_main.h"
#include "ui/kit/export_dialog.h"
#include "ui/transports/transport_history_page.h"
#include "ui/transports/transport_table_model.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tst_history_export {

using namespace carvela;

namespace {

// The origin's name holds a double quote, a semicolon and angle brackets, which CSV or the XML
// inside an xlsx file treat as syntax. Reading the name back unchanged shows that they survive the
// writing.
Row transport(const QString& agenda, const QString& estado, const QString& day,
              const QString& origin, const QString& quantity) {
    return Row{{"Agenda", agenda},
               {"Estado", estado},
               {"Guia_Transporte", "GT " + agenda},
               {"Cidade_Origem", origin},
               {"Pais_Origem", "PT"},
               {"Nome_Origem", "Armazém \"Sul\"; <b>"},
               {"Data_Origem", day},
               {"Cidade_Destino", "Vigo"},
               {"Pais_Destino", "ES"},
               {"Tipo_Carga_Descricao", "Paletes"},
               {"Quantidade", quantity}};
}

QCoro::Task<QList<Row>> ready(QList<Row> rows) {
    co_return rows;
}

// Transports 1 and 3 share 14 May and the status F, so a filter on that day leaves two rows; 2
// differs in status and day, 4 in the day alone.
struct World {
    QTemporaryDir dir;
    QString file;
    QList<Row> rows{transport("1", "F", "2024-05-14", "Lisboa", "8"),
                    transport("2", "P", "2024-05-20", "Zürich 株式会社", "12"),
                    transport("3", "F", "2024-05-14", "São Mamede", "n/d"),
                    transport("4", "F", "2024-05-02", "Porto", "3")};

    TransportHistorySeams seams() {
        TransportHistorySeams seams;
        // The dates asked for are ignored and the same rows come back, so what a test sees
        // narrowed was narrowed by the page itself.
        seams.history = [this](Session, QString, QString) { return ready(rows); };
        seams.pickDate = [](QWidget*, QDate, QString) -> QCoro::Task<std::optional<QDate>> {
            co_return std::nullopt;
        };
        seams.today = [] { return QDate(2024, 5, 14); };
        seams.openDetail = [](QWidget*, const Session&, const QString&) {};
        // Reads file at the moment of the call, so exportPage can set the path after the seams
        // were handed over.
        seams.exports.chooseFile = [this](QWidget*, const QString&, const QString&) {
            return file;
        };
        seams.exports.folder = [this] { return dir.path(); };
        return seams;
    }
};

PageContext context(const QString& language = "PT") {
    return {Session({{"Sessao", "s1"}, {"Lingua", language}}), [] {}, [](Section) {}};
}

// Exports through the dialog the page opened; the proposed file and the rows.
std::pair<QString, QList<QStringList>> exportPage(TransportHistoryPage& page, World& world,
                                                  const QString& name) {
    page.exportRows();
    ExportDialog* dialog = test::openedExportDialog(&page);
    if (!dialog) {
        // An empty pair stands for an export that did not open or finish; the caller's comparisons
        // then fail.
        return {};
    }
    // The proposal has to be read before finishExport, which is given a name of its own.
    const QString proposed = QFileInfo(dialog->path()).fileName();
    world.file = world.dir.filePath(name);
    if (!test::finishExport(dialog, name, 20000)) {
        return {};
    }
    // Deleting a child takes it off its parent's list, so the page does not delete the dialog
    // again.
    delete dialog;
    return {proposed, test::readExport(world.file)};
}

}  // namespace

class TestHistoryExport : public QObject {
    Q_OBJECT
private slots:
    void historyExportsTheFilteredRows_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "history.xlsx";
        QTest::newRow("csv") << "history.csv";
    }
    void historyExportsTheFilteredRows() {
        QFETCH(QString, file);
        World world;
        TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
        QTRY_COMPARE(page.model()->rowCount(), 3);  // the finished ones
        QTest::keyClicks(page.findChild<QLineEdit*>("history-search"), "2024-05-14");  // not Porto
        QCOMPARE(page.model()->rowCount(), 2);
        QVERIFY(page.canExport());

        const auto [proposed, written] = exportPage(page, world, file);
        // Both data rows expect .xlsx here, since the name is taken before history.csv is put in.
        // The period runs from three months before today to the day after it.
        QCOMPARE(proposed, QStringLiteral("historico_2024-02-14_2024-05-15.xlsx"));
        // The rows shown, in their order, a column per field: the number, the
        // status and the guide apart, and the place's city, name and date apart.
        QCOMPARE(written.size(), 3);
        QCOMPARE(written.at(0).mid(0, 7),
                 (QStringList{"Frete", "Estado", "Guia de transporte", "Origem — País",
                              "Origem — Cidade", "Origem — Nome", "Data de carga"}));
        QCOMPARE(written.at(0).at(12), QStringLiteral("Quantidade (t)"));
        QCOMPARE(written.at(1).mid(0, 7), (QStringList{"1", "F", "GT 1", "PT", "Lisboa",
                                                       "Armazém \"Sul\"; <b>", "2024-05-14"}));
        // Entry 0 holds the headings, so entry 2 is the second transport shown, number 3.
        QCOMPARE(written.at(2).at(0), QStringLiteral("3"));
        QCOMPARE(written.at(2).at(4), QStringLiteral("São Mamede"));
        QCOMPARE(written.at(1).at(12), QStringLiteral("8"));
        QCOMPARE(written.at(2).at(12), QStringLiteral("n/d"));
    }

    void agendaExportsTheChosenDay() {
        World world;
        TransportHistoryPage page(context("en-GB"), TransportListView::Agenda, QString(),
                                  world.seams());
        QTRY_COMPARE(page.model()->rowCount(), 4);
        // The signal is sent by hand, which picks the day without a mouse click or a visible
        // window.
        emit page.findChild<QCalendarWidget*>("agenda-calendar")->clicked(QDate(2024, 5, 14));
        QCOMPARE(page.model()->rowCount(), 2);

        const auto [proposed, written] = exportPage(page, world, "agenda.xlsx");
        QCOMPARE(proposed, QStringLiteral("agenda_2024-05-14_2024-05-14.xlsx"));
        QCOMPARE(written.size(), 3);
        QCOMPARE(written.at(0).at(12), QStringLiteral("Quantity (t)"));
        QCOMPARE(written.at(1).at(0), page.model()->rowAt(0).value("Agenda"));
        QCOMPARE(written.at(2).at(0), page.model()->rowAt(1).value("Agenda"));
        // Numbers, quantities and dates are typed cells where they read as
        // their type, texts otherwise; dates in the language's order.
        const test::XlsxSheet sheet = test::XlsxSheet::read(world.file);
        QCOMPARE(sheet.at(1, 0).type, test::XlsxCell::Type::Number);
        QCOMPARE(sheet.at(1, 6).type, test::XlsxCell::Type::Number);
        QCOMPARE(sheet.at(1, 6).format, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(sheet.at(1, 12).type, test::XlsxCell::Type::Number);
        // The second row is transport 3 with the quantity n/d, which stays text while the 8 above
        // it is a number.
        QCOMPARE(sheet.at(2, 12).type, test::XlsxCell::Type::Text);
    }

    void manyRowsAreMadeOffTheWindowsThread() {
        World world;
        world.rows.clear();
        for (int i = 0; i < 3500; ++i) {
            // Days 1 to 14 May in turn, 250 rows for each. The search 2024-05-0 below keeps the
            // nine days 01 to 09, so 9 × 250 = 2250 rows stay.
            const QString day = QDate(2024, 5, 1).addDays(i % 14).toString(Qt::ISODate);
            world.rows.append(transport(QString::number(10000 + i), "F", day, "Porto", "4"));
        }
        TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
        QTRY_COMPARE(page.model()->rowCount(), 3500);
        QTest::keyClicks(page.findChild<QLineEdit*>("history-search"), "2024-05-0");
        const int shown = page.model()->rowCount();
        QVERIFY(shown > 2000 && shown < 3500);

        // The click returns at once; a second one while the table is made
        // opens no second dialog.
        page.exportRows();
        // Control has not gone back to the event loop since the press, so a dialog here would mean
        // that the press itself waited for the table.
        QVERIFY(!page.findChild<ExportDialog*>());
        page.exportRows();
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<ExportDialog*>(), 20000);
        QTest::qWait(50);
        QCOMPARE(page.findChildren<ExportDialog*>().size(), 1);

        const auto [proposed, written] = exportPage(page, world, "many.csv");
        // Every row shown, in the order shown.
        QCOMPARE(written.size(), shown + 1);
        // Samples both ends and the middle: with 2250 rows these are 0, 1, 1125 and 2249, one
        // further down in the file because of the headings.
        for (int r : {0, 1, shown / 2, shown - 1}) {
            QCOMPARE(written.at(r + 1).at(0), page.model()->rowAt(r).value("Agenda"));
        }
    }

    void pageClosedWhileTheTableIsMade() {
        World world;
        world.rows.clear();
        for (int i = 0; i < 2600; ++i) {
            world.rows.append(transport(QString::number(i), "F", "2024-05-02", "Porto", "4"));
        }
        auto* page =
            new TransportHistoryPage(context(), TransportListView::History, "F", world.seams());
        QTRY_COMPARE(page->model()->rowCount(), 2600);
        page->exportRows();
        // The page is on the heap so that it can go while its export is running; World stays,
        // since the seams still refer to it.
        delete page;
        QTest::qWait(300);  // the worker ends; nothing is opened over a gone page
    }

    void nothingShownNothingToExport() {
        World world;
        world.rows.clear();
        TransportHistoryPage page(context("DE"), TransportListView::History, "F", world.seams());
        QTRY_COMPARE(page.readState(), ReadState::Done);
        auto* action = page.findChild<QToolButton*>("export");
        QCOMPARE(action->toolTip(), QStringLiteral("Exportieren"));
        QVERIFY(!action->isEnabled());
        QVERIFY(!page.canExport());
        // Called past the disabled button, exportRows has to refuse by itself.
        page.exportRows();
        QVERIFY(!page.findChild<ExportDialog*>());
    }
};

CARVELA_TEST_MAIN(TestHistoryExport)
}  // namespace tst_history_export
#include "tst_history_export.moc"
