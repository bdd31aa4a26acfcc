#include "ui/transports/transport_list.h"
#include "ui/kit/card_delegate.h"
#include "ui/kit/column_widths.h"
#include "ui/transports/transport_cell_delegate.h"
#include "ui/transports/transport_table_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QTableView>

namespace carvela {

TransportList::TransportList(TransportTableModel* model, bool agenda, QWidget* parent)
    : AdaptiveList(QStringLiteral("history"), model, parent), m_model(model) {
    QTableView* table = this->table();
    table->setItemDelegate(new TransportCellDelegate(table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(true);
    table->verticalHeader()->setDefaultSectionSize(TransportCellDelegate::kRowHeight);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(false);
    table->viewport()->installEventFilter(this);
    fitColumns();
    // What the columns need changes with the rows shown.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { fitColumns(); });
    table->verticalHeader()->setVisible(agenda);
    table->verticalHeader()->setFixedWidth(36);
    connect(table->verticalHeader(), &QHeaderView::sectionClicked, this, &TransportList::opened);

    // The cards are the kit's, from the model's card roles; every card as
    // tall as the most lines one has, so a long list is laid out at once.
    auto* cards = new CardDelegate(this->cards());
    cards->setLineSlots(TransportTableModel::kCardLines);
    setCardDelegate(cards);
    setCardColumn(TransportTableModel::Transport);
    this->cards()->setSelectionMode(QAbstractItemView::SingleSelection);
    bindKey(Qt::Key_Space, TransportTableModel::OpenAction);

    connect(this, &AdaptiveList::activated, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            emit opened(index.row());
        }
    });
    connect(this, &AdaptiveList::clicked, this, [this](const QModelIndex& index) {
        // Where the style activates items on a single click, that click also
        // emits activated(): open once.
        const QAbstractItemView* shown = view();
        if (!index.isValid() ||
            (shown && shown->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick,
                                                nullptr, shown))) {
            return;
        }
        emit opened(index.row());
    });
    connect(this, &AdaptiveList::buttonTriggered, this,
            [this](const QModelIndex& index, int) { emit opened(index.row()); });
}

void TransportList::setTexts(const QString& empty, const QString& name) {
    setEmptyText(empty);
    setListName(name);
    fitColumns();  // the headings' widths change with the language
}

void TransportList::fitColumns() {
    // The table fits the page's width whenever the columns' minimums allow,
    // so the last column (the view button) is never cut at the right edge;
    // the columns share the width by what they need, the places taking the rest.
    // No column narrower than its heading, in the language shown.
    QTableView* table = this->table();
    const QList<int> minimum =
        atLeastHeadings(table->horizontalHeader(), {90, 110, 110, 90, 70, 100, 56});
    static const QList<int> growing{TransportTableModel::Origin, TransportTableModel::Destination};
    const QList<int> widths =
        shareColumnWidths(neededColumnWidths(*table), minimum, growing, table->viewport()->width());
    for (int column = 0; column < TransportTableModel::ColumnCount; ++column) {
        table->setColumnWidth(column, widths.value(column));
    }
}

bool TransportList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == table()->viewport()) {
        fitColumns();
    }
    return AdaptiveList::eventFilter(watched, event);
}

}  // namespace carvela
