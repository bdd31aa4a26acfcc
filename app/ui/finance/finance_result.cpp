#include "ui/finance/finance_result.h"

#include "core/finance/current_account_rows.h"
#include "core/finance/finance_texts.h"
#include "core/i18n/kit_texts.h"
#include "ui/finance/finance_cell_delegate.h"
#include "ui/finance/finance_filters.h"
#include "ui/finance/finance_print_column.h"
#include "ui/finance/finance_table_model.h"
#include "ui/kit/column_widths.h"
#include "ui/kit/current_row.h"
#include "ui/kit/layout_width.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/read_state_stack.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace carvela {

namespace {

// The description is never narrower than this in the compact layout.
constexpr int kNarrowDescription = 64;

// The columns the compact layout keeps: the date, the description and the balance.
bool keptInCompact(const FinanceColumn& column) {
    return column.key == QLatin1String("date") || column.field == finance_field::description ||
           column.field == finance_field::subtotal;
}

// The compact layout sizes these to their widest cell.
bool sizedToCells(const FinanceColumn& column) {
    return keptInCompact(column) && column.field != finance_field::description;
}

// Rows measured in one turn while the window is idle: a few milliseconds.
constexpr int kMeasuredPerTurn = 1500;

}  // namespace

FinanceResult::FinanceResult(bool debt, FinanceTableModel* model, FinanceSortModel* sorted,
                             std::function<void()> retry, QWidget* parent)
    : QFrame(parent), m_debt(debt), m_model(model), m_sorted(sorted) {
    paintFinancePaper(this);
    // The compact layout's widths come from every cell: they are measured a
    // slice at a time while the window is idle, once per set of rows.
    m_measuring = new QTimer(this);
    m_measuring->setInterval(0);
    connect(m_measuring, &QTimer::timeout, this, [this] { measureSomeCells(kMeasuredPerTurn); });
    const auto rowsChanged = [this] { measureCells(); };
    connect(m_model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);

    m_list = new QWidget;
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 8, 0, 0);
    listLayout->setSpacing(8);
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 8, 0);
    m_caption = new PlainLabel(m_list);
    m_caption->setObjectName(QStringLiteral("finance-caption"));
    m_caption->setContentsMargins(16, 0, 16, 0);
    captionRow->addWidget(m_caption, 1);
    m_allColumns = new QPushButton(m_list);
    m_allColumns->setObjectName(QStringLiteral("finance-all-columns"));
    m_allColumns->setCheckable(true);
    m_allColumns->setFlat(true);
    m_allColumns->hide();
    connect(m_allColumns, &QPushButton::toggled, this, [this] { arrangeWidths(); });
    captionRow->addWidget(m_allColumns);
    listLayout->addLayout(captionRow);
    if (!m_debt) {
        // What the loaded period adds up to, above its rows.
        m_totals = new PlainLabel(m_list);
        m_totals->setObjectName(QStringLiteral("finance-totals"));
        m_totals->setContentsMargins(16, 0, 16, 0);
        m_totals->setWordWrap(true);
        listLayout->addWidget(m_totals);
    }
    auto* grid = new QHBoxLayout;
    grid->setSpacing(0);
    listLayout->addLayout(grid, 1);

    m_table = new QTableView(m_list);
    m_table->setObjectName(QStringLiteral("finance-table"));
    m_table->setModel(m_sorted);
    followCurrentRow(m_table);
    styleFinanceRows(m_table);
    // The keyboard scrolls the rows; the print column's buttons are reached by Tab.
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setItemDelegate(new FinanceCellDelegate(m_table));
    // A heading sorts ascending, then descending, then back to the answer's
    // order; the rows keep the answer's order until a heading is clicked.
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setSortIndicatorShown(false);
    m_sorted->unsort();
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, m_sorted,
            &FinanceSortModel::cycle);
    connect(m_sorted, &FinanceSortModel::orderChanged, this, [this] {
        QHeaderView* header = m_table->horizontalHeader();
        header->setSortIndicatorShown(m_sorted->sorted());
        if (m_sorted->sorted()) {
            header->setSortIndicator(m_sorted->sortColumn(), m_sorted->sortOrder());
        }
        arrangeWidths();  // the running column's heading has a second line while sorted
    });
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setColumnHidden(m_model->printColumn(), true);
    m_table->viewport()->installEventFilter(this);
    grid->addWidget(m_table, 1);

    m_printColumn = new FinancePrintColumn(m_model, m_sorted, m_table, m_list);
    connect(m_printColumn, &FinancePrintColumn::printRequested, this,
            &FinanceResult::printRequested);
    grid->addWidget(m_printColumn);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_faces = new ReadStateStack(m_list, std::move(retry), this);
    m_faces->setObjectName(QStringLiteral("finance-result"));
    m_faces->nameParts(QStringLiteral("finance-"));
    // The card is narrower than a page on the narrowest window: its read
    // error wraps to the card's width rather than holding the window wider.
    for (auto* label : {findChild<QLabel*>(QStringLiteral("finance-error")),
                        findChild<QLabel*>(QStringLiteral("read-error-cause"))}) {
        label->setMinimumWidth(0);
        label->setMaximumWidth(340);
    }
    m_empty = new PlainLabel(m_faces);
    m_empty->setObjectName(QStringLiteral("finance-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_faces->addWidget(m_empty);
    column->addWidget(m_faces);
}

void FinanceResult::retranslate(const QString& language, const QString& tableName) {
    const FinanceTexts texts(language);
    m_table->setAccessibleName(tableName);
    m_printColumn->setLanguage(language);
    m_retryText = texts["retry"];
    m_faces->setTexts(m_failure, m_retryText);
    m_faces->setSignInAgainText(KitTexts(language)["signInAgain"]);
    m_allColumns->setText(texts["allColumns"]);
    m_empty->setText(texts["empty"]);
}

void FinanceResult::showProgress() {
    m_faces->showProgress();
    faceChanged();
}

void FinanceResult::showFailure(const QString& text) {
    m_failure = text;
    m_faces->setTexts(m_failure, m_retryText);
    m_faces->showFailure();
    faceChanged();
}

void FinanceResult::showEmpty() {
    m_faces->setCurrentWidget(m_empty);
    faceChanged();
}

void FinanceResult::showRows(const QString& caption) {
    m_caption->setText(caption);
    m_faces->showContent();
    arrangeWidths();
    faceChanged();
}

void FinanceResult::faceChanged() {
    m_printColumn->setRowsShown(m_faces->currentWidget() == m_list);
    m_printColumn->sync();
}

void FinanceResult::setTotals(const QString& text) {
    if (m_totals) {
        m_totals->setText(text);
        m_totals->setVisible(!text.isEmpty());
    }
}

void FinanceResult::setPrinting(const std::optional<QString>& document) {
    m_printColumn->setPrinting(document);
}

void FinanceResult::arrangeWidths() {
    const QList<FinanceColumn>& columns = financeColumns(m_debt);
    // The compact layout keeps the date, the description and the balance in
    // view without sideways scrolling; the other columns come on demand.
    const bool compact = inCompactLayout(this);
    emit arranging(compact);
    m_allColumns->setVisible(compact);
    const bool narrow = compact && !m_allColumns->isChecked();
    m_sorted->setRunningOnTwoLines(narrow);
    // A column is never narrower than its heading (the running total's has a
    // second line while the rows are sorted); the description takes the rest.
    const QHeaderView* header = m_table->horizontalHeader();
    QList<int> widths;
    int sum = 0;
    int narrowDescription = kNarrowDescription;
    for (int c = 0; c < columns.size(); ++c) {
        const bool hidden = narrow && !keptInCompact(columns[c]);
        m_table->setColumnHidden(c, hidden);
        const bool description = columns[c].field == finance_field::description;
        int width = 0;
        if (hidden) {
            width = 0;
        } else if (description) {
            width = narrow ? 0 : columns[c].width;
            narrowDescription = qMax(kNarrowDescription, headingWidth(header, c));
        } else if (narrow) {
            // As wide as its heading and its widest cell, no wider.
            width = qMax(headingWidth(header, c), widestCell(c));
        } else {
            width = qMax(columns[c].width, headingWidth(header, c));
        }
        widths.append(width);
        sum += width;
    }
    // The rows reach the print column: the description takes all the room
    // the table's viewport has beyond the other columns.
    int extra = qMax(0, m_table->viewport()->width() - sum);
    if (narrow) {
        // The room beside the print column, less the frame and a scroll bar.
        const int room = width() - finance_rows::kPrintColumnWidth - 2 * m_table->frameWidth() -
                         m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        extra = qMax(narrowDescription, room - sum);
    }
    for (int c = 0; c < columns.size(); ++c) {
        const bool description = columns[c].field == finance_field::description;
        if (!m_table->isColumnHidden(c)) {
            m_table->setColumnWidth(c, widths[c] + (description ? extra : 0));
        }
    }
}

void FinanceResult::measureCells() {
    m_widestCells.clear();
    m_measuredRows = 0;
    m_widestFont = m_table->font();
    if (m_model->rowCount() > kMeasuredPerTurn) {
        m_measuring->start();
    } else {
        m_measuring->stop();
    }
}

void FinanceResult::measureSomeCells(int rows) {
    const QList<FinanceColumn>& columns = financeColumns(m_debt);
    const int end = qMin(m_model->rowCount(), m_measuredRows + rows);
    for (int c = 0; c < columns.size(); ++c) {
        if (sizedToCells(columns[c])) {
            int& widest = m_widestCells[c];
            widest = qMax(widest, FinanceCellDelegate::widestOneLine(*m_model, c, m_widestFont,
                                                                     m_measuredRows, end));
        }
    }
    m_measuredRows = end;
    if (m_measuredRows >= m_model->rowCount()) {
        m_measuring->stop();
    }
}

int FinanceResult::widestCell(int column) {
    if (m_widestFont != m_table->font()) {
        measureCells();
    }
    // What the idle turns have not measured yet is measured now. The order
    // does not change the widest: the answer's model is measured.
    if (m_measuredRows < m_model->rowCount()) {
        measureSomeCells(m_model->rowCount());
    }
    return m_widestCells.value(column);
}

void FinanceResult::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    arrangeWidths();
}

bool FinanceResult::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table->viewport() && event->type() == QEvent::Resize) {
        arrangeWidths();
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace carvela
