#include "ui/transports/transport_list.h"
#include "ui/kit/column_widths.h"
#include "ui/kit/current_row.h"
#include "ui/kit/plain_label.h"
#include "ui/transports/transport_card_delegate.h"
#include "ui/transports/transport_cell_delegate.h"
#include "ui/transports/transport_table_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QTableView>

namespace carvela {

TransportList::TransportList(TransportTableModel* model, bool agenda, QWidget* parent)
    : QStackedWidget(parent), m_model(model) {
    setObjectName(QStringLiteral("history-list"));
    m_empty = new PlainLabel(this);
    m_empty->setObjectName(QStringLiteral("history-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("history-table"));
    m_table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    m_table->setModel(m_model);
    followCurrentRow(m_table);
    m_table->setItemDelegate(new TransportCellDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setWordWrap(true);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(TransportCellDelegate::kRowHeight);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->viewport()->installEventFilter(this);
    fitColumns();
    // What the columns need changes with the rows shown.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { fitColumns(); });
    m_table->verticalHeader()->setVisible(agenda);
    m_table->verticalHeader()->setFixedWidth(36);
    connect(m_table, &QTableView::clicked, this, &TransportList::clickIndex);
    connect(m_table, &QTableView::activated, this, &TransportList::openIndex);
    connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this, &TransportList::opened);
    m_cards = new QListView(this);
    m_cards->setObjectName(QStringLiteral("history-cards"));
    m_cards->setModel(m_model);
    followCurrentRow(m_cards);
    m_cards->setItemDelegate(new TransportCardDelegate(m_model, m_cards));
    m_cards->setUniformItemSizes(true);
    m_cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cards->setMouseTracking(true);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->viewport()->setAutoFillBackground(false);
    connect(m_cards, &QListView::clicked, this, &TransportList::clickIndex);
    connect(m_cards, &QListView::activated, this, &TransportList::openIndex);
    addWidget(m_empty);
    addWidget(m_table);
    addWidget(m_cards);
}

bool TransportList::showsTable() const {
    return currentWidget() == m_table;
}

void TransportList::setTexts(const QString& empty, const QString& name) {
    m_empty->setText(empty);
    m_table->setAccessibleName(name);
    m_cards->setAccessibleName(name);
    fitColumns();  // the headings' widths change with the language
}

void TransportList::arrange() {
    QWidget* wanted = m_model->rowCount() == 0 ? static_cast<QWidget*>(m_empty)
                      : width() >= kTableWidth ? static_cast<QWidget*>(m_table)
                                               : static_cast<QWidget*>(m_cards);
    if (currentWidget() != wanted) {
        setCurrentWidget(wanted);
    }
}

void TransportList::fitColumns() {
    // The table fits the page's width whenever the columns' minimums allow,
    // so the last column (the view button) is never cut at the right edge;
    // the columns share the width by what they need, the places taking the rest.
    // No column narrower than its heading, in the language shown.
    const QList<int> minimum =
        atLeastHeadings(m_table->horizontalHeader(), {90, 110, 110, 90, 70, 100, 56});
    static const QList<int> growing{TransportTableModel::Origin, TransportTableModel::Destination};
    const QList<int> widths = shareColumnWidths(neededColumnWidths(*m_table), minimum, growing,
                                                m_table->viewport()->width());
    for (int column = 0; column < TransportTableModel::ColumnCount; ++column) {
        m_table->setColumnWidth(column, widths.value(column));
    }
}

bool TransportList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_table->viewport()) {
        fitColumns();
    }
    return QStackedWidget::eventFilter(watched, event);
}

void TransportList::resizeEvent(QResizeEvent* event) {
    QStackedWidget::resizeEvent(event);
    arrange();
}

void TransportList::clickIndex(const QModelIndex& index) {
    // Where the style activates items on a single click, that click also
    // emits activated(): open once.
    auto* view = qobject_cast<QAbstractItemView*>(sender());
    if (view &&
        view->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, view)) {
        return;
    }
    openIndex(index);
}

void TransportList::openIndex(const QModelIndex& index) {
    if (index.isValid()) {
        emit opened(index.row());
    }
}

}  // namespace carvela
