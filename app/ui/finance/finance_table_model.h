#pragma once

#include "core/backoffice/row.h"
#include "core/finance/finance_page_state.h"
#include "core/i18n/app_formats.h"
#include "core/i18n/money.h"
#include "ui/kit/row_table_model.h"

#include <QCoro/QCoroTask>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

namespace carvela {

// The finance rows as a table: the columns of the variant, then the print
// column. Cell texts are made only for the cells a view asks for.
class FinanceTableModel : public RowTableModel<QList<Row>> {
    Q_OBJECT
public:
    enum Role {
        PrintableRole = Qt::UserRole + 1,  // bool: the row has a printable copy
        DocumentRole,                      // the row's Documento as received
        AnswerOrderRole,                   // the row's position in the answer
    };

    explicit FinanceTableModel(bool debt, QObject* parent = nullptr);

    // Every row, in the answer's order (the sort model orders them).
    void setRows(QList<Row> rows);

    int printColumn() const { return int(m_columns.size()); }
    const FinanceColumn& column(int column) const { return m_columns.at(column); }

    // The text a cell shows: amounts in the language's format (empty when they
    // round to zero, as received when they do not read), dates without a time.
    QString cellText(int row, int column) const;
    // Orders two rows by a column: amounts by value, other texts as texts.
    bool lessThan(int left, int right, int column) const;
    // Forgets the ranks of the last column sorted (the language's collation
    // may have changed): the next sort makes them again.
    void dropSortKeys() const;
    // Takes the ranks of the rows in a column, worked out elsewhere from
    // these rows (financeSortRanks), for the next sort by that column.
    void takeSortRanks(int column, std::vector<int> ranks) const;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    FinanceTableModel(QList<FinanceColumn> columns, QObject* parent);

    QStringList captions() const override;
    void languageChanged() override;
    QVariant displayText(const Row& row, int column) const override;
    QVariant rowKey(const Row& row) const override;
    QVariant cellData(const Row& row, const QModelIndex& index, int role) const override;
    QString textOf(const Row& row, int column) const;

    // Where each row falls in one column's order, worked out once per sort
    // rather than per comparison.
    const std::vector<int>& sortRanks(int column) const;

    QList<FinanceColumn> m_columns;
    mutable int m_ranksColumn = -1;
    mutable std::vector<int> m_ranks;
    AppFormats m_formats;
};

// Sorts the table by a column on request; the running totals stay those of
// the answer's order, whatever order the rows are shown in, and while the
// rows are in another order the running column's heading says so.
//
// Up to kSortInPlaceRows rows are put in order at once; the order of more is
// worked out on a worker thread and applied in one step when it is ready (a
// sort asked for meanwhile, or new rows, overtake it).
class FinanceSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    static constexpr int kSortInPlaceRows = 2000;

    explicit FinanceSortModel(QObject* parent = nullptr);

    // A click on a heading: ascending, then descending, then the answer's
    // order (counted from a sort still being worked out).
    void cycle(int column);
    // The answer's order again.
    void unsort() { sort(-1); }
    bool sorted() const { return sortColumn() >= 0; }
    // An order is being worked out on a worker thread.
    bool sorting() const { return m_pending.has_value(); }
    // The column of the running total.
    int runningColumn() const;
    // A narrow table shows the running total's heading on two lines.
    void setRunningOnTwoLines(bool on);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The rows were put in another order, or back in the answer's.
    void orderChanged();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct Pending {
        int column;
        Qt::SortOrder order;
    };
    QCoro::Task<void> sortOffThread(int column, Qt::SortOrder order, quint64 generation);
    // Puts the rows in order now and says so.
    void apply(int column, Qt::SortOrder order);

    bool m_runningOnTwoLines = false;
    std::optional<Pending> m_pending;
    quint64 m_generation = 0;  // sorts asked for and rows taken
};

}  // namespace carvela
