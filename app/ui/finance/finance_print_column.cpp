/*
 * Shows the print buttons in a second, one-column table beside the finance rows, over the same
 * sort model, so that row n is the same row in both. The two vertical scroll bars drive each
 * other, and a scroll, a sort, a model reset or a resize rebuilds the buttons through sync(). The
 * setters only store the language, the document being printed and whether rows are shown; buttons
 * take on these values at the next sync(). A click leaves as printRequested with a row of the
 * answer's model, not of the sorted one.
 */
#include "ui/finance/finance_print_column.h"

#include "core/finance/finance_texts.h"
#include "ui/finance/finance_cell_delegate.h"
#include "ui/finance/finance_table_model.h"
#include "ui/kit/accessible.h"
#include "ui/kit/current_row.h"
#include "ui/kit/icons.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace carvela {

using finance_rows::kPrintColumnWidth;
using finance_rows::kRowHeight;

FinancePrintColumn::FinancePrintColumn(FinanceTableModel* model, FinanceSortModel* sorted,
                                       QTableView* rows, QWidget* parent)
    : QWidget(parent), m_model(model), m_sorted(sorted), m_rows(rows) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("finance-print-column"));
    m_view->setModel(m_sorted);
    followCurrentRow(m_view);
    styleFinanceRows(m_view);
    for (int c = 0; c < m_model->printColumn(); ++c) {
        m_view->setColumnHidden(c, true);
    }
    m_view->horizontalHeader()->setMinimumSectionSize(kPrintColumnWidth);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->setColumnWidth(m_model->printColumn(), kPrintColumnWidth);
    // The rows' scroll bar stands right of the print column, which so stays
    // beside its rows; the two views scroll together.
    m_rows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setFixedWidth(kPrintColumnWidth);
    // The width grows by the scroll bar's own width when there is something to scroll, so the bar
    // does not cover the buttons.
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        m_view->setFixedWidth(kPrintColumnWidth +
                              (max > 0 ? m_view->verticalScrollBar()->sizeHint().width() : 0));
    });
    m_view->viewport()->installEventFilter(this);
    layout->addWidget(m_view, 1);
    // Under the column, as high as the rows' sideways scroll bar.
    m_spacer = new QWidget(this);
    m_spacer->setFixedHeight(0);
    layout->addWidget(m_spacer);

    // A hidden scroll bar still keeps its value, so the rows can be followed. The two connections
    // don't loop: setValue() with an unchanged value emits nothing.
    connect(m_rows->verticalScrollBar(), &QScrollBar::valueChanged, m_view->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_rows->verticalScrollBar(),
            &QScrollBar::setValue);
    // Connected after the mirroring above, so this view has already moved when sync() asks which
    // rows are in view.
    connect(m_rows->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { sync(); });
    // Takes the same height from this view as the sideways bar takes from the rows; otherwise the
    // vertical ranges would differ and the last rows would not line up.
    connect(m_rows->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        m_spacer->setFixedHeight(max > 0 ? m_rows->horizontalScrollBar()->sizeHint().height() : 0);
    });
    connect(m_sorted, &QAbstractItemModel::layoutChanged, this, [this] { sync(); });
    connect(m_sorted, &QAbstractItemModel::modelReset, this, [this] { sync(); });
}

void FinancePrintColumn::setLanguage(const QString& language) {
    m_language = language;
    m_view->setAccessibleName(FinanceTexts(language)["copy"]);
}

void FinancePrintColumn::setPrinting(const std::optional<QString>& document) {
    m_printing = document;
}

void FinancePrintColumn::setRowsShown(bool shown) {
    m_rowsShown = shown;
}

void FinancePrintColumn::sync() {
    // Indexes that a model reset made invalid are skipped.
    for (const QPersistentModelIndex& index : std::as_const(m_buttonIndexes)) {
        if (index.isValid()) {
            m_view->setIndexWidget(index, nullptr);
        }
    }
    m_buttonIndexes.clear();
    const int rows = m_sorted->rowCount();
    if (rows == 0 || !m_rowsShown) {
        return;
    }
    const int height = m_view->viewport()->height();
    // rowAt() gives -1 where no row lies. Two spare rows are added at each end, within the model:
    // rows 10 to 25 in view of 100 give 8 to 27.
    int first = m_view->rowAt(0);
    int last = m_view->rowAt(qMax(0, height - 1));
    first = qMax(0, first < 0 ? 0 : first - 2);
    last = qMin(rows - 1, last < 0 ? first + height / kRowHeight + 2 : last + 2);
    const FinanceTexts texts(m_language);
    const QIcon icon = lineIcon(LineIcon::Document, transportTheme().primary);
    for (int r = first; r <= last; ++r) {
        const QModelIndex index = m_sorted->index(r, m_model->printColumn());
        if (!index.data(FinanceTableModel::PrintableRole).toBool()) {
            continue;
        }
        const QString document = index.data(FinanceTableModel::DocumentRole).toString();
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("finance-copy-") + document);
        nameIconButton(button, texts["copy"] + QLatin1Char(' ') + document);
        button->setAutoRaise(true);
        // One fetch blocks every button, including the one that spins.
        button->setEnabled(!m_printing);
        if (m_printing == document) {
            auto* layout = new QHBoxLayout(button);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new Spinner(transportTheme().secondary, button), 0, Qt::AlignCenter);
        } else {
            button->setIcon(icon);
        }
        // Follows the row through a sort between click and delivery; after a reset it is invalid
        // and the click is dropped.
        const QPersistentModelIndex source(m_sorted->mapToSource(index));
        // Queued: printing makes the column again, which replaces this button.
        connect(
            button, &QToolButton::clicked, this,
            [this, source] {
                if (source.isValid()) {
                    emit printRequested(source.row());
                }
            },
            Qt::QueuedConnection);
        // The view owns the button from here; the stored index lets the next sync() remove it.
        m_view->setIndexWidget(index, button);
        m_buttonIndexes.append(index);
    }
}

bool FinancePrintColumn::eventFilter(QObject* watched, QEvent* event) {
    // A taller viewport uncovers rows that have no buttons yet.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize) {
        sync();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace carvela
