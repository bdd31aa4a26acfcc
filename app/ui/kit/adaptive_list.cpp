/*
 * Switches one model between a text, a table and a list of cards, and gathers the input of both
 * views into one set of signals. Model changes, resizes and a new threshold lead to arrange, which
 * picks the page from the row count and the width. Clicks on painted buttons come from the
 * delegates through forwardButtons, while bound keys are caught by the event filter and matched by
 * trigger; both end in buttonTriggered.
 */
#include "ui/kit/adaptive_list.h"

#include "ui/kit/card_delegate.h"
#include "ui/kit/current_row.h"
#include "ui/kit/cut_text.h"
#include "ui/kit/plain_label.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QTableView>

namespace carvela {

AdaptiveList::AdaptiveList(const QString& name, QAbstractItemModel* model, QWidget* parent)
    : QStackedWidget(parent), m_model(model) {
    setObjectName(name + QStringLiteral("-list"));
    m_empty = new PlainLabel(this);
    m_empty->setObjectName(name + QStringLiteral("-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);

    m_table = new QTableView(this);
    m_table->setObjectName(name + QStringLiteral("-table"));
    m_table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    m_table->setModel(model);
    followCurrentRow(m_table);
    m_table->setItemDelegate(new CutTextDelegate(m_table));
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_cards = new QListView(this);
    m_cards->setObjectName(name + QStringLiteral("-cards"));
    m_cards->setModel(model);
    followCurrentRow(m_cards);
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    m_cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The cards take the list's width: nothing to scroll sideways.
    m_cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cards->setMouseTracking(true);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->viewport()->setAutoFillBackground(false);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_table), static_cast<QAbstractItemView*>(m_cards)}) {
        connect(view, &QAbstractItemView::activated, this, &AdaptiveList::activated);
        // The view gives the release to the delegate's editorEvent before it emits clicked, so by
        // now the delegate knows whether a button took it.
        connect(view, &QAbstractItemView::clicked, this, [this, view](const QModelIndex& index) {
            // A click on a painted button is the button's, not the row's.
            auto* cards = qobject_cast<CardDelegate*>(view->itemDelegateForIndex(index));
            if (!cards || !cards->takeButtonRelease()) {
                emit clicked(index);
            }
        });
        view->installEventFilter(this);
    }
    // Pages 0, 1 and 2 stand for Face::Empty, Table and Cards. arrange casts the face to the page
    // index, so this order and the enum must change together.
    addWidget(m_empty);
    addWidget(m_table);
    addWidget(m_cards);

    connect(model, &QAbstractItemModel::modelReset, this, &AdaptiveList::arrange);
    connect(model, &QAbstractItemModel::layoutChanged, this, &AdaptiveList::arrange);
    connect(model, &QAbstractItemModel::rowsInserted, this, &AdaptiveList::arrange);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AdaptiveList::arrange);
    // Picks the first face before anyone can be connected: a page that follows faceChanged has to
    // read face() once for the start.
    arrange();
}

void AdaptiveList::setTableFrom(int width) {
    m_tableFrom = width;
    arrange();
}

void AdaptiveList::setCardDelegate(QAbstractItemDelegate* delegate, bool uniform) {
    // The view does not own its delegate, so the caller keeps it alive as long as the list uses
    // it.
    m_cards->setItemDelegate(delegate);
    m_cards->setUniformItemSizes(uniform);
    forwardButtons(delegate);
}

void AdaptiveList::setColumnDelegate(int column, QAbstractItemDelegate* delegate) {
    m_table->setItemDelegateForColumn(column, delegate);
    forwardButtons(delegate);
}

void AdaptiveList::forwardButtons(QAbstractItemDelegate* delegate) {
    if (auto* cards = qobject_cast<CardDelegate*>(delegate)) {
        // One delegate may serve several columns or both views; without the unique connection each
        // button click would then be reported more than once.
        connect(cards, &CardDelegate::buttonClicked, this, &AdaptiveList::buttonTriggered,
                Qt::UniqueConnection);
    }
}

void AdaptiveList::setCardColumn(int column) {
    m_cards->setModelColumn(column);
}

void AdaptiveList::setEmptyText(const QString& text) {
    m_empty->setText(text);
}

void AdaptiveList::setListName(const QString& name) {
    m_table->setAccessibleName(name);
    m_cards->setAccessibleName(name);
}

void AdaptiveList::bindKey(int key, int action) {
    m_keys.insert(key, action);
}

QAbstractItemView* AdaptiveList::view() const {
    switch (m_face) {
        case Face::Table:
            return m_table;
        case Face::Cards:
            return m_cards;
        case Face::Empty:
            break;
    }
    return nullptr;
}

void AdaptiveList::arrange() {
    // No rows wins over any width. With the default threshold of 700, a filled list 699 pixels
    // wide shows cards and one 700 wide the table.
    const Face wanted = m_model->rowCount() == 0 ? Face::Empty
                        : width() >= m_tableFrom ? Face::Table
                                                 : Face::Cards;
    // Runs on every resize step, so an unchanged face stops here and faceChanged reports real
    // switches alone.
    if (wanted == m_face && currentIndex() == int(wanted)) {
        return;
    }
    // Field and page are both set before the signal, so a slot that calls view() gets the new one.
    m_face = wanted;
    setCurrentIndex(int(wanted));
    emit faceChanged(wanted);
}

void AdaptiveList::resizeEvent(QResizeEvent* event) {
    QStackedWidget::resizeEvent(event);
    arrange();
}

// Tells whether the row has a button with this action, not whether it fired: a disabled match
// gives true without a signal, so the key is used up and does not reach the view. The first match
// in column order decides. The signal carries the button's own cell, which may be in another
// column than `index`.
bool AdaptiveList::trigger(const QModelIndex& index, int action) {
    if (!index.isValid()) {
        return false;
    }
    // The buttons may sit in any of the row's cells (a table's action column).
    for (int column = 0; column < m_model->columnCount(index.parent()); ++column) {
        const QModelIndex cell = index.siblingAtColumn(column);
        for (const CardButton& button : cell.data(CardButtonsRole).value<QList<CardButton>>()) {
            if (button.action == action) {
                if (button.enabled) {
                    emit buttonTriggered(cell, action);
                }
                return true;
            }
        }
    }
    return false;
}

bool AdaptiveList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_table || watched == m_cards)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto bound = m_keys.constFind(key->key());
        // With a modifier held, or no matching button in the row, the key goes on to the view's
        // normal handling.
        if (bound != m_keys.constEnd() && key->modifiers() == Qt::NoModifier &&
            trigger(static_cast<QAbstractItemView*>(watched)->currentIndex(), *bound)) {
            return true;
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

}  // namespace carvela
