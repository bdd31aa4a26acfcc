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
    : QAbstractTableModel(parent), m_columns(financeColumns(debt)) {}

void FinanceTableModel::setRows(QList<Row> rows) {
    beginResetModel();
    dropSortKeys();
    m_rows = std::move(rows);
    endResetModel();
}

void FinanceTableModel::setLanguage(const QString& language) {
    if (language == m_language) {
        return;
    }
    m_language = language;
    m_formats = AppFormats(language);
    dropSortKeys();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

int FinanceTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FinanceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QString FinanceTableModel::cellText(int row, int column) const {
    const FinanceColumn& spec = m_columns.at(column);
    const auto value = m_rows.at(row).find(spec.field);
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
        const mpz_class cents = roundedCents(money);
        return cents == 0 ? QString() : m_formats.cents(cents, money < 0);
    } catch (const MoneyFormatFailure&) {
        // Never a number made up from it: the text as it came.
        return value.value_or(QString());
    }
}

void FinanceTableModel::dropSortKeys() const {
    m_ranksColumn = -1;
    m_ranks.clear();
    m_ranks.shrink_to_fit();
}

void FinanceTableModel::takeSortRanks(int column, std::vector<int> ranks) const {
    if (ranks.size() != size_t(m_rows.size())) {
        dropSortKeys();
        return;
    }
    m_ranks = std::move(ranks);
    m_ranksColumn = column;
}

const std::vector<int>& FinanceTableModel::sortRanks(int column) const {
    if (m_ranksColumn != column || m_ranks.size() != size_t(m_rows.size())) {
        // The collation of the language in use, as QString::localeAwareCompare.
        m_ranks = financeSortRanks(m_rows, m_columns.at(column), QLocale());
        m_ranksColumn = column;
    }
    return m_ranks;
}

bool FinanceTableModel::lessThan(int left, int right, int column) const {
    const std::vector<int>& ranks = sortRanks(column);
    return ranks[size_t(left)] < ranks[size_t(right)];
}

QVariant FinanceTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const Row& row = m_rows.at(index.row());
    const bool print = index.column() == printColumn();
    switch (role) {
        case Qt::DisplayRole:
            return print ? QVariant() : QVariant(cellText(index.row(), index.column()));
        case Qt::ToolTipRole:
            return print ? QVariant()
                         : QVariant(plainToolTip(cellText(index.row(), index.column())));
        case Qt::TextAlignmentRole:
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
        case RowKeyRole:
            return row.value(finance_field::document);
        case AnswerOrderRole:
            return index.row();
        default:
            return {};
    }
}

QVariant FinanceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const bool print = section == printColumn();
    if (role == Qt::DisplayRole) {
        if (print) {
            return QString();
        }
        return financeColumnCaption(m_columns.at(section), FinanceTexts(m_language));
    }
    if (role == Qt::TextAlignmentRole && !print) {
        return m_columns.at(section).kind == FinanceColumn::Kind::Amount
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

FinanceSortModel::FinanceSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // New rows overtake an order being worked out for the old ones.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        ++m_generation;
        m_pending.reset();
    });
}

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
    if (!self || generation != m_generation) {
        co_return;  // gone, or overtaken by another sort or other rows
    }
    m_pending.reset();
    if (const auto* source = qobject_cast<const FinanceTableModel*>(sourceModel())) {
        source->takeSortRanks(column, std::move(ranks));
    }
    apply(column, order);
}

void FinanceSortModel::apply(int column, Qt::SortOrder order) {
    QSortFilterProxyModel::sort(column, order);
    const int running = runningColumn();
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

bool FinanceSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* model = qobject_cast<const FinanceTableModel*>(sourceModel());
    if (!model || left.column() >= model->printColumn()) {
        return left.row() < right.row();
    }
    return model->lessThan(left.row(), right.row(), left.column());
}

}  // namespace carvela
