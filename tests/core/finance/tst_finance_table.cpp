#include "core/finance/finance_export.h"
#include "core/finance/finance_page_state.h"
#include "core/finance/finance_sort.h"
#include "core/finance/finance_texts.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_finance_table {

using namespace carvela;

namespace {

Row movement(const QString& day, const QString& description, const QString& debit,
             const QString& subtotal = "0.0000") {
    return Row{{"Data_Movimento", day}, {"Descricao", description}, {"Valor_Debito", debit},
               {"Valor_Credito", ""},   {"Subtotal", subtotal},     {"Documento", description}};
}

}  // namespace

class TestFinanceTable : public QObject {
    Q_OBJECT
private slots:
    // Rows that order equally share a rank (a stable sort keeps them as
    // received in both directions); amounts that do not read go after every
    // amount and order among themselves as texts.
    void ranksTieEqualRowsAndPutUnreadableAmountsLast() {
        const QList<Row> rows{movement("2024-03-05T10:00:00", "b", "10"),
                              movement("2024-03-05", "a", "zz"),
                              movement("2024-03-01 09:00", "c", "-5"),
                              movement("2024-03-05", "d", "10,00"), movement("", "e", "aa")};
        const QLocale locale(QLocale::Portuguese, QLocale::Portugal);
        const QList<FinanceColumn>& columns = financeColumns(false);
        QCOMPARE(financeSortRanks(rows, columns.at(2), locale), (std::vector<int>{1, 3, 0, 1, 2}));
        QCOMPARE(financeSortRanks(rows, columns.at(0), locale), (std::vector<int>{2, 2, 1, 2, 0}));
        QCOMPARE(financeSortRanks(rows, columns.at(1), locale), (std::vector<int>{1, 0, 2, 3, 4}));
        QVERIFY(financeSortRanks({}, columns.at(1), locale).empty());
    }

    // The export holds the variant's columns with their headings, amounts as
    // the cells round them, dates as days, and anything that does not read
    // as it came; while sorted, the running total's heading says so.
    void theTableHoldsTheRowsAsTheCellsShowThem() {
        const QList<Row> rows{movement("2024-03-05T10:00:00", "=SUM(A1)", "1234,564", "-3.5000"),
                              movement("31-02-2024", "", "0,004"), movement("", "x", "1,2,3", "")};
        const TableSnapshot table = financeExportTable("Extrato", rows, false, "PT", false);
        QCOMPARE(table.title, QStringLiteral("Extrato"));
        QCOMPARE(table.columns.size(), 5);
        const FinanceTexts texts("PT");
        QCOMPARE(table.columns.at(2).title, texts["debit"]);
        QCOMPARE(table.columns.at(2).kind, ColumnKind::Money);
        QCOMPARE(table.columns.at(2).decimals, 2);
        QCOMPARE(table.columns.at(0).kind, ColumnKind::Date);
        QCOMPARE(table.columns.at(4).title, texts["balance"]);
        QCOMPARE(table.rows.size(), size_t(3));
        QCOMPARE(std::get<QDate>(table.rows[0][0]), QDate(2024, 3, 5));
        QCOMPARE(std::get<QString>(table.rows[0][1]), QStringLiteral("=SUM(A1)"));
        QCOMPARE(std::get<ExportDecimal>(table.rows[0][2]).unscaled, mpz_class(123456));
        QCOMPARE(std::get<ExportDecimal>(table.rows[0][4]).unscaled, mpz_class(-350));
        QCOMPARE(std::get<QString>(table.rows[1][0]), QStringLiteral("31-02-2024"));
        QVERIFY(std::holds_alternative<std::monostate>(table.rows[1][1]));
        QVERIFY(std::holds_alternative<std::monostate>(table.rows[1][2]));  // rounds to zero
        QVERIFY(std::holds_alternative<std::monostate>(table.rows[2][0]));
        QCOMPARE(std::get<QString>(table.rows[2][2]), QStringLiteral("1,2,3"));

        const TableSnapshot owed = financeExportTable("Dívida", {}, true, "en-GB", true);
        QCOMPARE(owed.columns.size(), 6);
        QCOMPARE(owed.columns.at(5).title, FinanceTexts("en-GB").running() + " (" +
                                               FinanceTexts("en-GB")["inOriginalOrder"] + ")");
        QVERIFY(owed.rows.empty());
    }
};

CARVELA_TEST_GUILESS_MAIN(TestFinanceTable)
}  // namespace tst_finance_table
#include "tst_finance_table.moc"
