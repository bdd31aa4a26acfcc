#include "ui/finance/finance_table_model.h"

#include "core/finance/current_account_rows.h"
#include "core/finance/finance_texts.h"
#include "core/i18n/money.h"
#include "ui/kit/current_row.h"
#include "ui/kit/plain_label.h"

#include <QCollator>
#include <QFont>

namespace carvela {

namespace {

std::optional<MoneyValue> readableMoney(const QString& text) {
    try {
        return readMoney(text);
    } catch (const MoneyFormatFailure&) {
        return std::nullopt;
    }
}

}  // namespace

FinanceTableModel::FinanceTableModel(bool debt, QObject* parent)
    : FinanceTableModel(financeColumns(debt), parent) {}

FinanceTableModel::FinanceTableModel(QList<FinanceColumn> columns, QObject* parent)
    : RowTableModel(int(columns.size()) + 1, parent), m_columns(std::move(columns)) {}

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
        const mpz_class cents = roundedCents(money);
        return cents == 0 ? QString() : m_formats.cents(cents, money < 0);
    } catch (const MoneyFormatFailure&) {
        // Never a number made up from it: the text as it came.
        return value.value_or(QString());
    }
}

void FinanceTableModel::dropSortKeys() const {
    m_keysColumn = -1;
    m_keys.clear();
    m_keys.shrink_to_fit();
}

const std::vector<FinanceTableModel::SortKey>& FinanceTableModel::sortKeys(int column) const {
    const QList<Row>& rows = this->rows();
    if (m_keysColumn == column && m_keys.size() == size_t(rows.size())) {
        return m_keys;
    }
    const FinanceColumn& spec = m_columns.at(column);
    m_keys.clear();
    m_keys.resize(size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString text = rows.at(r).value(spec.field);
        SortKey& key = m_keys[size_t(r)];
        if (spec.kind == FinanceColumn::Kind::Amount) {
            key.money = readableMoney(text);
        } else if (spec.kind == FinanceColumn::Kind::Date) {
            key.date = financeDateCell(text);
            continue;
        }
        if (!key.money) {
            // The collation of the language in use, as QString::localeAwareCompare.
            key.text = QCollator::defaultSortKey(text);
        }
    }
    m_keysColumn = column;
    return m_keys;
}

bool FinanceTableModel::lessThan(int left, int right, int column) const {
    const FinanceColumn& spec = m_columns.at(column);
    const std::vector<SortKey>& keys = sortKeys(column);
    const SortKey& a = keys[size_t(left)];
    const SortKey& b = keys[size_t(right)];
    if (spec.kind == FinanceColumn::Kind::Amount) {
        // Amounts by value; one that does not read goes after every amount
        // (a mix of value and text comparisons would not be an order at all),
        // and two of them compare as texts.
        if (a.money && b.money) {
            return *a.money < *b.money;
        }
        if (a.money || b.money) {
            return bool(a.money);
        }
    }
    if (spec.kind == FinanceColumn::Kind::Date) {
        return a.date < b.date;
    }
    return a.text->compare(*b.text) < 0;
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
        captions.append(column.key == QLatin1String("running")
                            ? texts.running()
                            : texts.find(column.key).value_or(column.key));
    }
    captions.append(QString());  // the print column's
    return captions;
}

void FinanceSortModel::cycle(int column) {
    if (sortColumn() != column) {
        sort(column, Qt::AscendingOrder);
    } else if (sortOrder() == Qt::AscendingOrder) {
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
    if (const auto* model = qobject_cast<const FinanceTableModel*>(sourceModel())) {
        model->dropSortKeys();
    }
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
