/*
 * Turns finance rows into table cells and orders them by a clicked column. The table model keeps
 * the rows in the answer's order and caches one column's ranks; the sort model above it compares
 * rows by those ranks alone. A short table is ranked on demand during the sort, a long one on a
 * worker thread, whose ranks must be handed to the table model before the order is applied. A
 * generation counter, raised by each sort request and each model reset, decides whether a worker's
 * result still counts.
 */
#include "ui/finance/finance_table_model.h"

#include "core/finance/current_account_rows.h"
#include "core/finance/finance_export.h"
#include "core/finance/finance_sort.h"
#include "core/finance/finance_texts.h"
#include "core/i18n/money.h"
#include "core/platform/off_thread.h"
#include "core/platform/task.h"
#include "ui/kit/current_row.h"
#include "ui/kit/plain_label.h"

#include <QFont>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

namespace carvela {

namespace {
Q_LOGGING_CATEGORY(lcFinanceSort, "carvela.ui.finance.sort")
}  // namespace

FinanceTableModel::FinanceTableModel(bool debt, QObject* parent)
    : FinanceTableModel(financeColumns(debt), parent) {}

// The base class is initialised before m_columns, so the size is read before the list is moved
// away. The extra column is the print column: 7 finance columns make 8 in the table, and
// printColumn() is 7.
FinanceTableModel::FinanceTableModel(QList<FinanceColumn> columns, QObject* parent)
    : RowTableModel(int(columns.size()) + 1, parent), m_columns(std::move(columns)) {}

// The ranks go first because sortRanks() tells old ranks from new only by column and row count: 50
// rows replaced by 50 others would otherwise be shown in the old rows' order.
void FinanceTableModel::setRows(QList<Row> rows) {
    dropSortKeys();
    RowTableModel::setRows(std::make_shared<const QList<Row>>(std::move(rows)));
}

void FinanceTableModel::languageChanged() {
    m_formats = AppFormats(language());
    dropSortKeys();
}

QString FinanceTableModel::cellText(int row, int column) const {
    return textOf(rowAt(row), column);
}

// The column must be below printColumn(), as the print column has no entry in m_columns; callers
// check that first. A missing field reads as an empty text for dates and texts.
QString FinanceTableModel::textOf(const Row& row, int column) const {
    const FinanceColumn& spec = m_columns.at(column);
    const auto value = row.find(spec.field);
    switch (spec.kind) {
        case FinanceColumn::Kind::Date:
            return financeDateCell(value.value_or(QString()));
        case FinanceColumn::Kind::Text:
            return value.value_or(QString());
        case FinanceColumn::Kind::Amount:
            break;
    }
    try {
        const MoneyValue money = readMoney(value);
        // The zero test is made on the rounded cents, while the sign comes from the unrounded
        // amount. An amount of 0.004 rounds to 0 cents and leaves the cell empty.
        const mpz_class cents = roundedCents(money);
        return cents == 0 ? QString() : m_formats.cents(cents, money < 0);
    } catch (const MoneyFormatFailure&) {
        // Never a number made up from it: the text as it came.
        return value.value_or(QString());
    }
}

// Column -1 matches no real column, so the next sortRanks() call works the ranks out again. It is
// const, like the mutable cache it clears, because sorting reaches this model through a const
// pointer.
void FinanceTableModel::dropSortKeys() const {
    m_ranksColumn = -1;
    m_ranks.clear();
    m_ranks.shrink_to_fit();
}

void FinanceTableModel::takeSortRanks(int column, std::vector<int> ranks) const {
    // A different count means the ranks were made from other rows; lessThan() would then index
    // past the end or compare the wrong rows.
    if (ranks.size() != size_t(rows().size())) {
        dropSortKeys();
        return;
    }
    m_ranks = std::move(ranks);
    m_ranksColumn = column;
}

// The reference points at the one cached vector, so it holds only until another column is asked
// for or the ranks are dropped.
const std::vector<int>& FinanceTableModel::sortRanks(int column) const {
    if (m_ranksColumn != column || m_ranks.size() != size_t(rows().size())) {
        // The collation of the language in use, as QString::localeAwareCompare.
        m_ranks = financeSortRanks(rows(), m_columns.at(column), QLocale());
        m_ranksColumn = column;
    }
    return m_ranks;
}

// Both numbers are rows of this model, not of the sorted view. With ranks {2, 0, 1}, row 1 comes
// first, then row 2, then row 0.
bool FinanceTableModel::lessThan(int left, int right, int column) const {
    const std::vector<int>& ranks = sortRanks(column);
    return ranks[size_t(left)] < ranks[size_t(right)];
}

QVariant FinanceTableModel::displayText(const Row& row, int column) const {
    return column == printColumn() ? QVariant() : QVariant(textOf(row, column));
}

QVariant FinanceTableModel::rowKey(const Row& row) const {
    return row.value(finance_field::document);
}

QVariant FinanceTableModel::cellData(const Row& row, const QModelIndex& index, int role) const {
    const bool print = index.column() == printColumn();
    switch (role) {
        case Qt::ToolTipRole:
            return print ? QVariant() : QVariant(plainToolTip(textOf(row, index.column())));
        case Qt::TextAlignmentRole:
            // The print test must come before at(), which has no entry for that column.
            if (!print && m_columns.at(index.column()).kind == FinanceColumn::Kind::Amount) {
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            }
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            if (isBalanceLine(row)) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case PrintableRole:
            return financeDocumentCanPrint(row);
        case DocumentRole:
            return rowKey(row);
        case AnswerOrderRole:
            return position(index.row());
        default:
            return {};
    }
}

QVariant FinanceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section >= 0 &&
        section < printColumn()) {
        return m_columns.at(section).kind == FinanceColumn::Kind::Amount
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return RowTableModel::headerData(section, orientation, role);
}

QStringList FinanceTableModel::captions() const {
    const FinanceTexts texts(language());
    QStringList captions;
    for (const FinanceColumn& column : m_columns) {
        captions.append(financeColumnCaption(column, texts));
    }
    // Keeps one caption for each column, the print column included.
    captions.append(QString());  // the print column's
    return captions;
}

FinanceSortModel::FinanceSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // New rows overtake an order being worked out for the old ones.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        ++m_generation;
        m_pending.reset();
    });
}

// Counting from the pending sort makes quick clicks on a long table work: a second click while the
// ascending order is still being worked out asks for descending, although sortColumn() still gives
// the old column.
void FinanceSortModel::cycle(int column) {
    const int shownColumn = m_pending ? m_pending->column : sortColumn();
    const Qt::SortOrder shownOrder = m_pending ? m_pending->order : sortOrder();
    if (shownColumn != column) {
        sort(column, Qt::AscendingOrder);
    } else if (shownOrder == Qt::AscendingOrder) {
        sort(column, Qt::DescendingOrder);
    } else {
        unsort();
    }
}

int FinanceSortModel::runningColumn() const {
    const auto* model = qobject_cast<const FinanceTableModel*>(sourceModel());
    if (!model) {
        return -1;
    }
    for (int c = 0; c < model->printColumn(); ++c) {
        if (model->column(c).field == finance_field::subtotal) {
            return c;
        }
    }
    return -1;
}

// With 2000 rows the sort runs here; with 2001 it goes to the worker. Column -1 (the answer's
// order) and the print column need no ranks, so they are applied at once whatever the row count.
void FinanceSortModel::sort(int column, Qt::SortOrder order) {
    ++m_generation;  // overtakes an order being worked out
    m_pending.reset();
    const auto* model = qobject_cast<const FinanceTableModel*>(sourceModel());
    if (model && column >= 0 && column < model->printColumn() &&
        model->rowCount() > kSortInPlaceRows) {
        m_pending = Pending{column, order};
        startTask(this, sortOffThread(column, order, m_generation), lcFinanceSort());
        return;
    }
    if (model) {
        // Ranks kept from an earlier sort may follow another collation, so a sort made in place
        // starts from fresh ones.
        model->dropSortKeys();
    }
    apply(column, order);
}

QCoro::Task<void> FinanceSortModel::sortOffThread(int column, Qt::SortOrder order,
                                                  quint64 generation) {
    const QPointer<FinanceSortModel> self(this);
    const auto* model = static_cast<const FinanceTableModel*>(sourceModel());
    // A copy of the rows (shared, not copied) and the collation in use now.
    // A named work, not a temporary inside the co_await: GCC destroys such a
    // temporary's captures twice.
    auto work = [rows = model->rows(), spec = model->column(column), locale = QLocale()] {
        return financeSortRanks(rows, spec, locale);
    };
    std::vector<int> ranks = co_await offThread(std::move(work));
    // The object may be destroyed during the await, so self is tested before m_generation is read.
    if (!self || generation != m_generation) {
        co_return;  // gone, or overtaken by another sort or other rows
    }
    // Cleared before apply(), so that whoever hears orderChanged() finds sorting() false. The
    // ranks are handed over before it too, or the comparisons would work them out again on this
    // thread.
    m_pending.reset();
    if (const auto* source = qobject_cast<const FinanceTableModel*>(sourceModel())) {
        source->takeSortRanks(column, std::move(ranks));
    }
    apply(column, order);
}

void FinanceSortModel::apply(int column, Qt::SortOrder order) {
    // Calls the base class by name: this class's own sort() would raise the generation and could
    // start the worker again.
    QSortFilterProxyModel::sort(column, order);
    const int running = runningColumn();
    // The running column's heading depends on sorted(), so views must read it again after each
    // change of order.
    if (running >= 0) {
        emit headerDataChanged(Qt::Horizontal, running, running);
    }
    emit orderChanged();
}

void FinanceSortModel::setRunningOnTwoLines(bool on) {
    if (on != m_runningOnTwoLines) {
        m_runningOnTwoLines = on;
        const int running = runningColumn();
        emit headerDataChanged(Qt::Horizontal, running, running);
    }
}

QVariant FinanceSortModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const QVariant caption = QSortFilterProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || section != runningColumn()) {
        return caption;
    }
    if (!sorted()) {
        QString text = caption.toString();
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
        // Only the last space becomes a line break, so "Running total" is split before "total". A
        // caption with no space, or with its only space in front, stays on one line.
        if (role == Qt::DisplayRole && m_runningOnTwoLines && space > 0) {
            text[space] = QLatin1Char('\n');
            return text;
        }
        return caption;
    }
    const auto* model = static_cast<const FinanceTableModel*>(sourceModel());
    const FinanceTexts texts(model->language());
    if (role == Qt::DisplayRole) {
        // A second line under the caption: the total runs in the answer's order.
        return caption.toString() + QLatin1Char('\n') + texts["inOriginalOrder"];
    }
    if (role == Qt::ToolTipRole) {
        return texts["sortedTip"];
    }
    return caption;
}

// The indexes belong to the source model, which is what the ranks are numbered by. Where there are
// no ranks to use, the source order stands.
bool FinanceSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* model = qobject_cast<const FinanceTableModel*>(sourceModel());
    if (!model || left.column() >= model->printColumn()) {
        return left.row() < right.row();
    }
    return model->lessThan(left.row(), right.row(), left.column());
}

}  // namespace carvela
