/*
 * Drives the export of the confirmed requests and of the agreed prices from end to end: a page is
 * filled from a fake world, filtered through its own input fields, and exported through its dialog
 * to a temporary file, which is read back and compared with the rows the model shows. The desk
 * supplies the file name the dialog asks for, so the name must be set before the dialog is
 * finished. A separate table-driven test checks how displayed money becomes an exact decimal,
 * plain text or an empty cell.
 */
#include "request_fakes.h"
#include "support/export_check.h"
#include "support/export_runner.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/export_rows.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/combined_price_model.h"
#include "ui/requests/confirmed_history_page.h"
#include "ui/requests/customer_requests_page.h"
#include "ui/requests/request_list_model.h"
#include "ui/requests/request_pane_body.h"
#include "ui/requests/tablet_request.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tst_request_exports {

using namespace carvela;
using namespace carvela::test;

namespace {

// Only the parameters vary between rows, and these are what the filters and comparisons below
// depend on. The destination is the same for every row, so it cannot tell two rows apart.
Row request(const QString& pedido, const QString& origin, const QString& quantity,
            const QString& guide, const QString& agenda) {
    return Row{
        {"Pedido", pedido},         {"Nome_Origem", origin},    {"Nome_Destino", "Vigo"},
        {"Pais_Origem", "PT"},      {"Pais_Destino", "ES"},     {"Tipo_Carga_Descricao", "Paletes"},
        {"Quantidade", quantity},   {"Quantidade_Fretes", "1"}, {"Data_Origem", "2026-12-20"},
        {"Guia_Transporte", guide}, {"Agenda", agenda},         {"Marcado", "1"}};
}

// Adds the export answers to the fake seams. Those lambdas capture this desk's address, so a desk
// must not be moved and must outlive the page using it; the tests declare it before the page for
// that reason. The temporary folder and the files in it go away with the desk.
struct Desk {
    QTemporaryDir dir;
    QString file;

    RequestSeams seams(std::shared_ptr<RequestWorld> world) {
        RequestSeams seams = fakeSeams(std::move(world));
        // Reads file at the moment the dialog asks, so one set of seams can serve several exports
        // with different names.
        seams.exports.chooseFile = [this](QWidget*, const QString&, const QString&) {
            return file;
        };
        seams.exports.folder = [this] { return dir.path(); };
        return seams;
    }
};

// Runs the dialog a page opened to the file the desk answers.
QList<QStringList> exportThrough(QWidget* page, Desk& desk, const QString& name) {
    // Set before the dialog runs, because the chooser returns whatever file holds at that time.
    desk.file = desk.dir.filePath(name);
    // The dialog is looked up by type alone, so at most one may exist under the page. A failed
    // export gives an empty list, which the callers' size checks catch before they index into it.
    if (!finishExport(page->findChild<ExportDialog*>(), name, 20000)) {
        return {};
    }
    return readExport(desk.file);
}

}  // namespace

// Qt Test runs the private slots in order and calls a slot once per row of the matching _data
// slot. Each export test builds its own world and desk, so no rows or files carry over between
// them.
class TestRequestExports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FakePlatform::install(); }

    // The confirmed requests (through their section page) export what the
    // filters leave, in the list's order, without the action buttons.
    void confirmedRequestsExportWhatTheFiltersShow_data() {
        // The same expectations run against both formats; the file name's ending is the only
        // difference between the two runs.
        QTest::addColumn<QString>("file");
        QTest::newRow("csv") << "confirmed.csv";
        QTest::newRow("xlsx") << "confirmed.xlsx";
    }
    void confirmedRequestsExportWhatTheFiltersShow() {
        QFETCH(QString, file);
        auto world = std::make_shared<RequestWorld>();
        // Three rows pass all filters and each of the others fails exactly one: 5104 has agenda
        // 9104, which lacks "81"; 5105 has guide XX-5, which lacks "GT-"; 5106 comes from Vigo,
        // which lacks an "r". The accents and the Japanese text also check the encoding of the
        // file.
        world->requests = {request("5101", "Armazém Ñorte", "8", "GT-1", "8101"),
                           request("5102", "Porto", "12", "GT-2", "8102"),
                           request("5103", "Zürich 株式会社", "n/d", "GT-3", "8103"),
                           request("5104", "Porto", "1", "GT-4", "9104"),
                           request("5105", "Porto", "1", "XX-5", "8105"),
                           request("5106", "Vigo", "1", "GT-6", "8106")};
        Desk desk;
        ConfirmedHistoryPage section(
            session(), [] {}, desk.seams(world));
        section.resize(1000, 700);
        section.show();
        CustomerRequestsPage* page = section.page();
        QTRY_COMPARE(page->readState(), ReadState::Done);
        page->findChild<QLineEdit*>("requests-guide")->setText("GT-");
        page->findChild<QLineEdit*>("requests-search")->setText("r");  // not 5106
        page->findChild<QLineEdit*>("requests-os")->setText("81");     // not 5104
        QVERIFY(section.canExport());

        section.exportRows();
        const auto written = exportThrough(page, desk, file);
        // The Actions column is left out because it holds buttons, not data. The result starts
        // with a header row, so the expected size of 4 is the header plus 5101, 5102 and 5103.
        const auto screen = shownRows(*page->model(), {RequestListModel::Actions});
        QCOMPARE(screen.size(), 4);
        // The rows shown, in their order, a column per field.
        QCOMPARE(written.size(), screen.size());
        QCOMPARE(written.at(0),
                 (QStringList{"#", "Estado", "Origem — País", "Origem", "Destino — País", "Destino",
                              "Tipo de carga", "Quantidade (t)", "Número de fretes",
                              "Data de carga", "Guia de transporte", "Frete"}));
        // Starts at 1 to pass the header, so row r of the file is row r - 1 of the model. The
        // screen shows "#5101" where the file has the bare 5101, and the origin is column 3 in the
        // file but column 1 on screen, since the file splits combined columns into single fields.
        for (int r = 1; r < screen.size(); ++r) {
            QCOMPARE("#" + written.at(r).at(0), screen.at(r).at(0));
            QCOMPARE(written.at(r).at(3), screen.at(r).at(1));
            QCOMPARE(written.at(r).at(10), page->model()->rowAt(r - 1).value("Guia_Transporte"));
        }
        // Columns 7 to 9 of request 5101: quantity, number of freights and loading date, the date
        // still in ISO form.
        QCOMPARE(written.at(1).mid(7, 3), (QStringList{"8", "1", "2026-12-20"}));

        // Narrower: one row left, and only that one is written.
        page->findChild<QLineEdit*>("requests-guide")->setText("GT-3");
        QCOMPARE(page->model()->rowCount(), 1);
        // The first dialog has to be gone before the next export, or the lookup by type could find
        // the finished one again. The deletion happens in the event loop, hence the retrying
        // check.
        page->findChild<ExportDialog*>()->close();
        QTRY_VERIFY(!page->findChild<ExportDialog*>());
        section.exportRows();
        // A new name, such as one-confirmed.csv, keeps the first export from being read again by
        // mistake, while the ending still selects the same format.
        const auto one = exportThrough(page, desk, "one-" + file);
        QCOMPARE(one.size(), 2);
        QCOMPARE("#" + one.at(1).at(0), page->model()->index(0, 0).data().toString());
        // Request 5103 has a quantity that is not a number; it must be written as its text, not
        // dropped or turned into 0.
        QVERIFY(one.at(1).contains("n/d"));

        // Nothing shown: nothing to export, the action is off.
        page->findChild<QLineEdit*>("requests-guide")->setText("none");
        // Checked in both places, since the section's answer and the page's own button must agree.
        QVERIFY(!section.canExport());
        QVERIFY(!page->findChild<QToolButton*>("export")->isEnabled());
    }

    // Agreed prices through the request pane: the cargo filter holds, the
    // price is an exact number cell.
    void agreedPricesExportFilteredWithNumbers() {
        auto world = std::make_shared<RequestWorld>();
        world->prices = {agreedPrice("301"), agreedPrice("302", "Frigorífico"), agreedPrice("303"),
                         agreedPrice("304", "Frigorífico")};
        // Indexes 1 and 3 are the two Frigorífico prices, the ones that survive the filter. They
        // cover a thousands separator and a negative amount, and the origin with "<b>" checks that
        // an angle bracket survives the XML inside an xlsx file.
        world->prices[1].price = QStringLiteral("1 234,50 €");
        world->prices[3].price = QStringLiteral("-12,05 €");
        world->prices[3].Cidade_Origem = QStringLiteral("Ávila <b>");
        Desk desk;
        TabletRequest pane(
            session(), [] {}, desk.seams(world));
        pane.resize(1000, 700);
        pane.show();
        CombinedPriceList* list = pane.body()->priceList();
        QTRY_COMPARE(list->readState(), ReadState::Done);
        auto* cargo = list->findChild<QComboBox*>("prices-cargo");
        // Looks the entry up by its data rather than its label. An unknown value would give index
        // -1 and clear the selection, which the row count below would expose.
        cargo->setCurrentIndex(cargo->findData("Frigorífico"));
        QCOMPARE(list->model()->rowCount(), 2);
        QVERIFY(pane.canExport());

        pane.exportRows();
        // The search for the dialog starts at the price list, not at the pane, because the dialog
        // is opened beneath the list.
        const auto written = exportThrough(list, desk, "prices.xlsx");
        auto screen = shownRows(*list->model(), {CombinedPriceModel::Choose});
        QCOMPARE(written.size(), 3);
        QCOMPARE(written.front(), screen.front());
        for (int r = 1; r < 3; ++r) {
            QCOMPARE("#" + written.at(r).at(0), screen.at(r).at(0));  // a number cell
            // The comparison stops before column 4: the price is displayed text on screen but a
            // plain decimal in the file, so it is checked on its own below.
            QCOMPARE(written.at(r).mid(1, 3), screen.at(r).mid(1, 3));
        }
        QCOMPARE(written.at(1).at(4), QStringLiteral("1234.50"));
        QCOMPARE(written.at(2).at(4), QStringLiteral("-12.05"));
        QVERIFY(desk.file.endsWith("prices.xlsx"));
        // The rows read back are only strings, so "-12.05" would look the same as text or as a
        // number. Reading the sheet itself shows the type of the cell.
        const XlsxSheet sheet = XlsxSheet::read(desk.file);
        QCOMPARE(sheet.at(2, 4).type, XlsxCell::Type::Number);
    }

    void shownMoneyReadsEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("plain");
        QTest::newRow("pt") << "PT"
                            << "1 234,56 €"
                            << "1234.56";
        QTest::newRow("gb") << "GB"
                            << "-€1,234.56"
                            << "-1234.56";
        // Uses the typographic minus U+2212 instead of a hyphen, and a single decimal: 1 234,5
        // must become 1234.50, not 12.345.
        QTest::newRow("fi minus") << "FI"
                                  << "\u22121 234,5 €"
                                  << "-1234.50";
        QTest::newRow("whole") << "DE"
                               << "7 €"
                               << "7.00";
        // Text without an amount must pass through unchanged.
        QTest::newRow("not money") << "PT"
                                   << "sob consulta"
                                   << "sob consulta";
        QTest::newRow("empty") << "PT"
                               << ""
                               << "";
    }
    void shownMoneyReadsEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QFETCH(QString, plain);
        const ExportCell cell = shownMoney(shown, language);
        // The decimal holds the amount as a whole number of hundredths, so 1 234,56 € is 123456
        // and prints as 1234.56 with two places. This keeps the value exact, with no floating
        // point rounding.
        if (const auto* decimal = std::get_if<ExportDecimal>(&cell)) {
            QCOMPARE(decimalText(decimal->unscaled, 2), plain);
        } else if (const auto* text = std::get_if<QString>(&cell)) {
            QCOMPARE(*text, plain);
        } else {
            // Neither a decimal nor text means an empty cell, which is right only for the row that
            // expects nothing.
            QVERIFY(plain.isEmpty());
        }
    }
};

CARVELA_TEST_MAIN(TestRequestExports)
}  // namespace tst_request_exports
#include "tst_request_exports.moc"
