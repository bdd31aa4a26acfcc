/*
 * Checks the list of agreed prices from the outside: a fixture fills a fake world with three
 * prices, shows the list and waits for its first read. The tests then work the real filter boxes,
 * the table and the cards, and compare the count line, the rows shown and the prices handed to the
 * callback. Child widgets are found by object name, so renaming one in the list breaks the tests
 * here. Tests that need other data, or a failing read, build the fixture without loading and start
 * the list later.
 */
#include "request_fakes.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/plain_label.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/combined_price_model.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>

namespace tst_price_list {

using namespace carvela;
using namespace carvela::test;

namespace {

// The list is declared last and so destroyed first, before the vector its callback appends to.
// That callback captures this, so a fixture must stay where it was built.
struct Fixture {
    std::shared_ptr<RequestWorld> world = std::make_shared<RequestWorld>();
    QList<CombinedPrice> chosen;
    std::unique_ptr<CombinedPriceList> list;

    // With load set to false the width is not used. The test can then change the world before the
    // first read and call start, or build a list itself.
    explicit Fixture(int width = 1000, bool load = true) {
        // Three prices that differ enough to tell the filters apart: 301 is Paletes from Lisboa to
        // Madrid, 304 is Frio from Porto to Madrid, and 307 is Granel from Lisboa to Lyon.
        world->prices = {agreedPrice("301", "Paletes"), agreedPrice("304", "Frio"),
                         agreedPrice("307", "Granel")};
        world->prices[1].Cidade_Origem = "Porto";
        world->prices[2].Cidade_Destino = "Lyon";
        if (load) {
            start(width);
        }
    }
    // Returns once the first read is done, so tests can use rows and filters straight away. It
    // waits for Done, so it does not suit a read that is meant to fail.
    void start(int width) {
        list = std::make_unique<CombinedPriceList>(
            session(), [this](const CombinedPrice& p) { chosen.append(p); }, fakeSeams(world));
        list->resize(width, 700);
        list->show();
        QTRY_COMPARE(list->readState(), ReadState::Done);
    }
    // Gives null when no child has this name and type.
    template <typename T>
    T* child(const char* name) const {
        return list->findChild<T*>(name);
    }
    QString count() const { return child<QLabel>("prices-count")->text(); }
};

}  // namespace

class TestPriceList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FakePlatform::install(); }

    // The tester listens to the model's signals and fails the test when rows are inserted, removed
    // or reset inconsistently. The two searches make the model shrink and grow again while it
    // listens.
    void modelIsSound() {
        Fixture f;
        QAbstractItemModelTester tester(const_cast<CombinedPriceModel*>(f.list->model()),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.child<QLineEdit>("prices-search")->setText("porto");
        f.child<QLineEdit>("prices-search")->setText("");
        QCOMPARE(f.list->model()->rowCount(), 3);
        QCOMPARE(f.list->model()->index(0, CombinedPriceModel::Number).data().toString(),
                 QStringLiteral("#301"));
    }

    // Walks one list through its filters step by step. Each step builds on the choices left by the
    // one before, so the order of the blocks matters.
    void narrowingAndCount() {
        Fixture f;
        QCOMPARE(f.count(), QStringLiteral("3 de 3 preços combinados"));
        auto* origin = f.child<QComboBox>("prices-origin");
        QCOMPARE(origin->itemText(0), QStringLiteral("Todas"));
        QCOMPARE(origin->count(), 3);  // all, Lisboa, Porto
        // The box is searched by its data, not by the text shown. Lisboa keeps 301 and 307, hence
        // 2 of 3.
        origin->setCurrentIndex(origin->findData("Lisboa"));
        QCOMPARE(f.count(), QStringLiteral("2 de 3 preços combinados"));
        // A search of blanks only shows everything the choices let through.
        f.child<QLineEdit>("prices-search")->setText("   ");
        // Still two and not three: the origin choice of Lisboa stays in force while the blanks are
        // ignored.
        QCOMPARE(f.list->shown().size(), 2);
        // An origin whose prices the search hides: no results, but still offered.
        f.child<QLineEdit>("prices-search")->setText("granel");
        // Only 307 matches the search, and it starts in Lisboa. If the box offered just the
        // origins of the rows left, Porto would not be found here.
        origin->setCurrentIndex(origin->findData("Porto"));
        QCOMPARE(f.count(), QStringLiteral("0 de 3 preços combinados"));
        QCOMPARE(f.child<QLabel>("prices-no-results")->text(),
                 QStringLiteral("Sem resultados para esta pesquisa."));
        QVERIFY(f.child<QLabel>("prices-no-results")->isVisible());
        // Clearing resets the choices, not the search.
        f.child<QPushButton>("prices-clear")->click();
        // Entry 0 is the one for all origins.
        QCOMPARE(origin->currentIndex(), 0);
        QCOMPARE(f.child<QLineEdit>("prices-search")->text(), QStringLiteral("granel"));
        // The list holds positions among all the prices read, so 2 means 307. The lower-case
        // search finding Granel also shows that case does not matter.
        QCOMPARE(f.list->shown(), QList<int>({2}));
    }

    // No filter is set, so row 1 and the second price, 304, are the same.
    void choosingHandsThePriceOver() {
        Fixture f;
        f.list->choose(1);
        QCOMPARE(f.chosen.size(), 1);
        QCOMPARE(f.chosen[0].Combinado, QStringLiteral("304"));
    }

    void choosingByTheUsersOwnPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("Selecionar clicked") << "button";
        QTest::newRow("card tapped") << "card";
        QTest::newRow("row double-clicked") << "double";
        QTest::newRow("Enter on a row") << "enter";
    }
    // Each path aims at row 1 and must hand over 304 exactly once. The shared check at the end
    // would also catch a path that chooses twice, such as a double-click whose two halves both
    // count.
    void choosingByTheUsersOwnPaths() {
        QFETCH(QString, path);
        // A width of 500 brings up the cards and 1000 the table.
        Fixture f(path == "card" ? 500 : 1000);
        // The clicks are aimed with visualRect, which needs the final geometry of a window that is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        auto* table = f.child<QTableView>("prices-table");
        auto* cards = f.child<QListView>("prices-cards");
        QCOMPARE(f.list->showsTable(), path != "card");
        const QAbstractItemModel* model = f.list->model();
        if (path == "button") {
            // The painted button sits at the start of its cell; a click on the
            // row anywhere else chooses nothing.
            QTest::mouseClick(
                table->viewport(), Qt::LeftButton, {},
                table->visualRect(model->index(1, CombinedPriceModel::Cargo)).center());
            QVERIFY(f.chosen.isEmpty());
            const QRect cell = table->visualRect(model->index(1, CombinedPriceModel::Choose));
            // Aimed 30 pixels in from the left edge, because the middle of a wide cell could lie
            // beside the button.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              QPoint(cell.left() + 30, cell.center().y()));
        } else if (path == "card") {
            QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                              cards->visualRect(model->index(1, 0)).center());
        } else if (path == "double") {
            // As the system delivers it: a click, then the second press as a double-click.
            const QPoint at =
                table->visualRect(model->index(1, CombinedPriceModel::Origin)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QVERIFY(f.chosen.isEmpty());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        } else {
            // Return acts on the current row, so the table needs both the focus and a current
            // index before the key is sent.
            table->setFocus();
            table->setCurrentIndex(model->index(1, CombinedPriceModel::Number));
            QTest::keyClick(table, Qt::Key_Return);
        }
        QCOMPARE(f.chosen.size(), 1);
        QCOMPARE(f.chosen[0].Combinado, QStringLiteral("304"));
    }

    // The first row gets texts too long for their cells and the second keeps short ones, so one
    // table shows both cases. The texts are changed before the start because the list works on
    // what it has read.
    void aCutCellShowsItsWholeTextAsATip() {
        Fixture f(0, false);
        const QString cargo =
            QStringLiteral("Paletes refrigeradas <b>de</b> lacticínios e congelados");
        f.world->prices[0].Tipo_Carga_Descricao = cargo;
        f.world->prices[0].Nome_Origem =
            QStringLiteral("Entreposto frigorífico do porto de Leixões");
        f.world->prices[1].Nome_Origem = QStringLiteral("Cais");
        f.start(1000);
        QVERIFY(QTest::qWaitForWindowExposed(f.list.get()));
        auto* table = f.child<QTableView>("prices-table");
        const QAbstractItemModel* model = f.list->model();
        // Asks for the tip of one cell and gives its text, or an empty string when none appears.
        // The previous tip is hidden and waited for first, since it may linger and would otherwise
        // be taken for the answer.
        const auto tipAt = [table](const QModelIndex& index) {
            QToolTip::hideText();
            (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
            const QPoint at = table->visualRect(index).center();
            // The event carries the point twice: in the viewport's coordinates to find the cell
            // and in screen coordinates to place the tip.
            QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(table->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // What fits has no tip.
        QCOMPARE(tipAt(model->index(1, CombinedPriceModel::Cargo)), QString());
        QCOMPARE(tipAt(model->index(1, CombinedPriceModel::Origin)), QString());
        // Shown escaped: the tip shows the text as it came, never as markup.
        QCOMPARE(tipAt(model->index(0, CombinedPriceModel::Cargo)), plainToolTip(cargo));
        // An origin cell combines the city and the name of the place, and the tip has both on
        // separate lines.
        QCOMPARE(tipAt(model->index(0, CombinedPriceModel::Origin)),
                 plainToolTip("Lisboa\nEntreposto frigorífico do porto de Leixões"));
    }

    // The two limits differ by one pixel: the table needs at least 650, while filters in one row
    // need more than 650. At exactly 650 there is a table below filters in several rows.
    void widthDecidesFiltersAndResults_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneRow");
        QTest::addColumn<bool>("table");
        QTest::newRow("wide") << 651 << true << true;
        QTest::newRow("exactly 650") << 650 << false << true;
        QTest::newRow("narrow") << 649 << false << false;
    }
    void widthDecidesFiltersAndResults() {
        QFETCH(int, width);
        QFETCH(bool, oneRow);
        QFETCH(bool, table);
        Fixture f(0, false);
        f.start(800);
        // The inner width is what counts: grow the list until it is exact.
        auto* main = f.child<QWidget>("prices-count")->parentWidget();
        // The margins between the list and its inner part are not known here, so the difference is
        // added to the outer width. If the inner part is 780 wide in a list of 800, a target of
        // 651 gives 800 + (651 - 780) = 671.
        f.list->resize(f.list->width() + (width - main->width()), 700);
        QTRY_COMPARE(main->width(), width);
        QCOMPARE(f.list->filtersInOneRow(), oneRow);
        QCOMPARE(f.list->showsTable(), table);
    }

    // A change of language reads the prices again with the new session. The cargo choice is a
    // description and falls back to all, while the origin is a city name and stays chosen.
    void languageChangeDropsTheCargoChoice() {
        Fixture f;
        auto* cargo = f.child<QComboBox>("prices-cargo");
        cargo->setCurrentIndex(cargo->findData("Frio"));
        auto* origin = f.child<QComboBox>("prices-origin");
        origin->setCurrentIndex(origin->findData("Porto"));
        // Frio and Porto together leave just 304.
        QCOMPARE(f.list->shown().size(), 1);
        f.list->setSession(session("EN"));
        // The state is still Done from the first read, so waiting for the state alone could pass
        // too early. The counter shows that the second read has begun.
        QTRY_COMPARE(f.world->priceReads, 2);
        QTRY_COMPARE(f.list->readState(), ReadState::Done);
        QCOMPARE(f.world->pricesLanguage, QStringLiteral("EN"));
        QCOMPARE(cargo->currentIndex(), 0);
        QCOMPARE(cargo->itemText(0), QStringLiteral("All"));
        QCOMPARE(origin->currentData().toString(), QStringLiteral("Porto"));
    }

    // The list is built by hand because start waits for Done, which a failed read does not reach.
    // No price is chosen in this test, so the callback may be null.
    void failedAndEmptyLoads() {
        Fixture f(0, false);
        f.world->pricesFail = true;
        f.list = std::make_unique<CombinedPriceList>(session(), nullptr, fakeSeams(f.world));
        f.list->show();
        QTRY_COMPARE(f.list->readState(), ReadState::Failed);
        QCOMPARE(
            f.child<QLabel>("read-error")->text(),
            QStringLiteral("Não foi possível consultar os preços combinados. Tente novamente."));
        f.world->pricesFail = false;
        // The same list recovers through reload. A read that works but brings no prices is Done,
        // not Failed, and has a message of its own, apart from the one for a search without
        // results.
        f.world->prices.clear();
        f.list->reload();
        QTRY_COMPARE(f.list->readState(), ReadState::Done);
        QVERIFY(f.child<QLabel>("prices-empty")->isVisible());
        QCOMPARE(f.child<QLabel>("prices-empty")->text(),
                 QStringLiteral("Não existem preços combinados ativos para este cliente."));
    }
};

CARVELA_TEST_MAIN(TestPriceList)
}  // namespace tst_price_list
#include "tst_price_list.moc"
