// Every item model of the app under Qt's model tester, driven as its page
// drives it: filled, narrowed, switched to another language, emptied and
// filled again. The tester checks each change's signals and every index.

#include "core/assistant/tessel_table_model.h"
#include "core/requests/price_filter.h"
#include "core/requests/request_list.h"
#include "core/transports/transport_filter.h"
#include "support/test_main.h"
#include "ui/finance/finance_table_model.h"
#include "ui/kit/row_table_model.h"
#include "ui/profile/profile_changes_model.h"
#include "ui/requests/combined_price_model.h"
#include "ui/requests/request_list_model.h"
#include "ui/transports/transport_table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace tst_item_models {

using namespace carvela;

namespace {

// The same four rows feed the transport, request and finance models, so they carry the columns of
// all of them. Estado and Marcado alternate: rows 0 and 2 have "C" and "0", rows 1 and 3 have "F"
// and "1".
QList<Row> transportRows() {
    QList<Row> rows;
    for (int i = 0; i < 4; ++i) {
        rows.append(Row{{"Agenda", QString::number(800 + i)},
                        {"Nome_Origem", QStringLiteral("Armazém %1").arg(i)},
                        {"Cidade_Origem", "Porto"},
                        {"Pais_Origem", "PT"},
                        {"Nome_Destino", "Cliente"},
                        {"Cidade_Destino", "Vigo"},
                        {"Pais_Destino", "ES"},
                        {"Tipo_Carga_Descricao", "Paletes"},
                        {"Quantidade", "8"},
                        {"Guia_Transporte", QStringLiteral("GT-%1").arg(i)},
                        {"Estado", i % 2 ? "F" : "C"},
                        {"Pedido", QString::number(5100 + i)},
                        {"Marcado", i % 2 ? "1" : "0"},
                        {"Validado", "0"},
                        {"Data", "2026-12-20"},
                        {"Valor", "100.50"},
                        {"Descricao", QStringLiteral("FT %1").arg(i)}});
    }
    return rows;
}

// The first price has an empty Pais_Origem, so the model also meets a place without its country.
// The price itself is already formatted text, not a number.
QList<CombinedPrice> prices() {
    QList<CombinedPrice> list;
    for (int i = 0; i < 3; ++i) {
        CombinedPrice p;
        p.Combinado = QString::number(300 + i);
        p.Cidade_Origem = "Porto";
        p.Cidade_Destino = "Vigo";
        p.Pais_Origem = i ? "PT" : "";
        p.Tipo_Carga_Descricao = "Paletes";
        p.price = QStringLiteral("650,00 €");
        list.append(p);
    }
    return list;
}

// The smallest model on the base: a word per row, its captions the
// language and the column, counting how often they were made.
class WordModel : public RowTableModel<QStringList> {
public:
    WordModel() : RowTableModel(2, nullptr) {}
    // Mutable because captions() is const and still has to count its calls.
    mutable int captionsMade = 0;

private:
    QStringList captions() const override {
        ++captionsMade;
        return {language() + "0", language() + "1"};
    }
    // Column 1 returns an invalid QVariant, so the test can see that a cell without text stays
    // without data.
    QVariant displayText(const QString& word, int column) const override {
        return column == 0 ? QVariant(word) : QVariant();
    }
    // The upper case makes the key differ from the shown text, so a mix-up between the two roles
    // would be noticed.
    QVariant rowKey(const QString& word) const override { return word.toUpper(); }
};

// A model and what its page does to it, step by step.
struct Subject {
    std::shared_ptr<QAbstractItemModel> model;
    // The closures hold the model and its rows by shared pointer, so both live as long as the
    // Subject. They run only when called, which lets the caller attach the model tester to the
    // model first.
    std::function<void()> drive;
    std::shared_ptr<void> keep = {};  // what the model points into
};

// Returns a model together with its script, not yet run. A name that no branch knows gives a
// Subject with a null model, which the caller checks before using it.
Subject subject(const QString& name) {
    if (name == "transports") {
        auto model = std::make_shared<TransportTableModel>();
        auto rows = std::make_shared<const TransportRows>(transportRows());
        return {model, [model, rows] {
                    // The rows are shared and the second argument lists which of them to show, in
                    // order: {2} narrows to one row, a null list empties the model, and {3, 0}
                    // fills it again out of order.
                    model->setRows(rows, {0, 1, 2, 3});
                    model->setRows(rows, {2});
                    model->setLanguage("EN", true);
                    model->setLanguage("PT", false);
                    model->setRows(nullptr, {});
                    model->setRows(rows, {3, 0});
                }};
    }
    if (name == "requests") {
        auto model = std::make_shared<RequestListModel>();
        auto rows = std::make_shared<const QList<Row>>(transportRows());
        return {model, [model, rows] {
                    model->setRows(rows, {0, 1, 2, 3}, true);
                    // Busy is switched on and off while rows are shown, so the signals of both
                    // changes are checked against a filled model.
                    model->setBusy(true);
                    model->setBusy(false);
                    model->setRows(rows, {1, 3}, false);
                    model->setLanguage("EN");
                    model->setRows(nullptr, {}, true);
                    model->setRows(rows, {2}, false);
                }};
    }
    if (name == "prices") {
        auto model = std::make_shared<CombinedPriceModel>();
        auto list = std::make_shared<const PriceList>(prices());
        return {
            model, [model, list] {
                model->setPrices(list, {0, 1, 2});
                model->setCaptions({"#", "Origem", "Destino", "Carga", "Preço", ""}, "Selecionar");
                model->setPrices(list, {1});
                model->setPrices(nullptr, {});
                model->setPrices(list, {2, 0});
            }};
    }
    // One class serves both tables; the constructor flag tells the debt table from the statement.
    // Its rows are handed over as a list, without an order beside them.
    if (name == "statement" || name == "debt") {
        auto model = std::make_shared<FinanceTableModel>(name == "debt");
        return {model, [model] {
                    model->setRows(transportRows());
                    model->setLanguage("EN");
                    model->setRows({});
                    model->setRows(transportRows().mid(1));
                }};
    }
    if (name == "statement, sorted") {
        auto source = std::make_shared<FinanceTableModel>(false);
        auto sorted = std::make_shared<FinanceSortModel>();
        // setSourceModel() does not take ownership, so the source is also handed to the Subject as
        // its keep member.
        sorted->setSourceModel(source.get());
        return {sorted,
                [source, sorted] {
                    source->setRows(transportRows());
                    // The sort on column 1 is stepped twice, the source's rows are replaced under
                    // it, and then it is stepped once more. This makes the proxy remap its indexes
                    // both when the order changes and when the source does.
                    sorted->cycle(1);
                    sorted->cycle(1);
                    source->setRows(transportRows().mid(2));
                    sorted->cycle(1);
                    source->setLanguage("EN");
                },
                source};
    }
    if (name == "profile changes") {
        auto model = std::make_shared<ProfileChangesModel>();
        return {model, [model] {
                    ProfileChange change;
                    change.item = "Rua Nova 1";
                    change.labelKey = "name";
                    change.current = "Lisboa";
                    change.proposed = "Porto";
                    // The same change appears twice, so the model has to cope with rows that are
                    // equal in every field.
                    model->setChanges({change, change});
                    model->setLanguage("EN");
                    model->setChanges({});
                    model->setChanges({change});
                }};
    }
    if (name == "assistant table") {
        // The last row has one cell where the others have two, so the tester also asks for an
        // index that the data has no cell for. The contents are fixed at construction, which
        // leaves nothing to drive.
        auto model = std::make_shared<TesselTableModel>(
            QList<QStringList>{{"Carga", "Total"}, {"Paletes", "8"}, {"Caixas"}});
        return {model, [] {}};
    }
    return {};
}

}  // namespace

class TestItemModels : public QObject {
    Q_OBJECT
private slots:
    void everyModelIsSound_data() {
        QTest::addColumn<QString>("name");
        // These names have to match the strings compared in subject(); a misspelt one fails on the
        // null model instead of being skipped.
        for (const char* name : {"transports", "requests", "prices", "statement", "debt",
                                 "statement, sorted", "profile changes", "assistant table"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void everyModelIsSound() {
        QFETCH(QString, name);
        Subject s = subject(name);
        QVERIFY(s.model);
        // Created before drive() runs, because the tester checks the model as it stands and then
        // follows its signals. The QtTest mode turns a broken rule into a failure of the current
        // data row.
        QAbstractItemModelTester tester(s.model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        s.drive();
    }

    // The base shows the shared rows in the order asked, heads the columns
    // once per language, and tells the views of every cell a language
    // change rewords, and of nothing when the language stays.
    void theBaseShowsAndRewordsTheRows() {
        WordModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto words = std::make_shared<const QStringList>(QStringList{"a", "b", "c"});
        // The order {2, 0} shows "c" first and "a" second and leaves "b" out. Hence position(0) is
        // 2, the place of the first shown row in the shared list.
        model.setRows(words, {2, 0});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 0).data().toString(), "c");
        QCOMPARE(model.index(1, 0).data(RowKeyRole).toString(), "A");
        // The key belongs to the row, so column 1 gives it too, even though that cell has no text.
        QCOMPARE(model.index(1, 1).data(RowKeyRole).toString(), "A");
        QVERIFY(!model.index(0, 1).data().isValid());
        QCOMPARE(model.position(0), 2);
        QCOMPARE(&model.rows(), words.get());  // shared, not copied

        // Without an order, the whole list is shown as it stands.
        model.setRows(words);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.rowAt(2), "c");
        // With no rows to point into, the order {1} is ignored instead of giving a row with
        // nothing behind it.
        model.setRows(nullptr, {1});
        QCOMPARE(model.rowCount(), 0);
        model.setRows(words, {1});

        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), "PT1");
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), "PT0");
        // One call made both headings, so the captions are kept between requests. "PT0" and "PT1"
        // also show the language a model starts with.
        QCOMPARE(model.captionsMade, 1);
        QSignalSpy headings(&model, &QAbstractItemModel::headerDataChanged);
        QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
        model.setLanguage("EN");
        QCOMPARE(headings.size(), 1);
        QCOMPARE(cells.size(), 1);
        // The model shows one row of two columns at this point, so the changed range runs from (0,
        // 0) to (0, 1) and takes in the cell without text.
        QCOMPARE(cells.first().at(0).value<QModelIndex>(), model.index(0, 0));
        QCOMPARE(cells.first().at(1).value<QModelIndex>(), model.index(0, 1));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), "EN1");
        QCOMPARE(model.captionsMade, 2);
        model.setLanguage("EN");
        QCOMPARE(headings.size(), 1);
        QCOMPARE(cells.size(), 1);
    }
};

CARVELA_TEST_MAIN(TestItemModels)
}  // namespace tst_item_models
#include "tst_item_models.moc"
