/*
 * Draws a focus ring round the current row of a list or table and brings that row back after a
 * model reset. followCurrentRow() lays one transparent widget over the view's viewport; signals
 * and filtered events from the view only ask it to repaint or to take the viewport's place again,
 * and paintEvent() works out the row afresh each time. Around a reset, remember() must run before
 * the rows go and restore() after, with the row's key carried between them.
 */
#include "ui/kit/current_row.h"

#include "ui/kit/theme.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

namespace carvela {

namespace {

// Lies over the view's viewport, so that it is drawn above the rows and any
// widget set on them, and lets every mouse event through.
class CurrentRowRing : public QWidget {
public:
    // A child of the view and not of its viewport, since scrolling a widget's contents also moves
    // its children. The selection model and the model are connected here once, so they must be set
    // before the ring is made.
    explicit CurrentRowRing(QAbstractItemView* view) : QWidget(view), m_view(view) {
        setObjectName(QStringLiteral("current-row-ring"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        const auto repaint = [this] { update(); };
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
        if (auto* table = qobject_cast<QTableView*>(view)) {
            for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
                connect(header, &QHeaderView::sectionResized, this, repaint);
                connect(header, &QHeaderView::sectionMoved, this, repaint);
            }
        }
        if (QItemSelectionModel* selection = view->selectionModel()) {
            connect(selection, &QItemSelectionModel::currentChanged, this, repaint);
        }
        if (QAbstractItemModel* model = view->model()) {
            // The key has to be read before the reset, while the current index still points to a
            // row. The view connected to modelReset earlier, when it got its model, so it has
            // already cleared its current index when restore() runs.
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { remember(); });
            connect(model, &QAbstractItemModel::modelReset, this, [this] { restore(); });
            connect(model, &QAbstractItemModel::layoutChanged, this, repaint);
            connect(model, &QAbstractItemModel::rowsInserted, this, repaint);
            connect(model, &QAbstractItemModel::rowsRemoved, this, repaint);
            connect(model, &QAbstractItemModel::dataChanged, this, repaint);
        }
        place();
    }

protected:
    // Only watches: the base class returns false, so the view and its viewport still get their
    // events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Move:
                if (watched == m_view->viewport()) {
                    place();
                }
                break;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                // Focus events do not move anything, but they decide whether the ring is shown at
                // all.
                if (watched == m_view) {
                    update();
                }
                break;
            default:
                break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        // Only where the keyboard is.
        const QModelIndex current = m_view->currentIndex();
        if (!m_view->hasFocus() || !current.isValid()) {
            return;
        }
        // visualRect() answers in viewport coordinates, which are also this widget's, because
        // place() gives both the same geometry.
        QRect row = m_view->visualRect(current);
        // A table's rows are its items (a transport, a request): the ring goes
        // round the whole row, whichever cell the arrows are on.
        if (const auto* table = qobject_cast<QTableView*>(m_view.data())) {
            for (int column = 0; column < current.model()->columnCount(current.parent());
                 ++column) {
                // Hidden columns add nothing to the row; the visible ones are joined into one
                // rectangle, even where they are scrolled partly out of sight.
                if (!table->isColumnHidden(column)) {
                    row |= table->visualRect(current.siblingAtColumn(column));
                }
            }
        }
        if (row.isEmpty()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintFocusRing(painter, QRectF(row), 4);
        // A light line inside the ring keeps it clear on a chosen (coloured) row.
        painter.setPen(QPen(transportTheme().surface, 1));
        // A one pixel pen centred on 3.5 fills exactly the pixel from 3 to 4. For a row of 200 x
        // 30 the inner line measures 193 x 23.
        painter.drawRoundedRect(QRectF(row).adjusted(3.5, 3.5, -3.5, -3.5), 2, 2);
    }

private:
    void place() {
        setGeometry(m_view->viewport()->geometry());
        // Widgets set on the view later may lie on top, so the ring is raised again each time it
        // is placed.
        raise();
        update();
    }

    void remember() {
        const QModelIndex current = m_view->currentIndex();
        // The key is read from the current cell's own column, so the model has to give RowKeyRole
        // in every column that can be current.
        m_key = current.isValid() ? current.data(RowKeyRole) : QVariant();
        m_column = current.isValid() ? current.column() : 0;
        m_selected = current.isValid() && m_view->selectionModel() &&
                     m_view->selectionModel()->isSelected(current);
    }

    void restore() {
        // Taking the key out empties the member, so an old key cannot serve a later reset.
        const QVariant key = std::exchange(m_key, QVariant());
        QAbstractItemModel* model = m_view->model();
        if (key.toString().isEmpty() || !model || model->rowCount() == 0) {
            update();
            return;
        }
        // Starts at row 0 and stops at the first hit, so of two rows with the same key the upper
        // one wins. When the row was filtered out nothing is found, and the view is left without a
        // restored row.
        const QModelIndexList found =
            model->match(model->index(0, m_column), RowKeyRole, key, 1, Qt::MatchExactly);
        if (!found.isEmpty()) {
            // A row that was current but not selected becomes current only; selecting it here
            // would look like a choice by the user.
            QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::NoUpdate;
            if (m_selected) {
                flags = QItemSelectionModel::ClearAndSelect;
                if (m_view->selectionBehavior() == QAbstractItemView::SelectRows) {
                    flags |= QItemSelectionModel::Rows;
                }
            }
            // Goes through the selection model because the view's own setCurrentIndex() would also
            // select, according to its selection mode.
            m_view->selectionModel()->setCurrentIndex(found.constFirst(), flags);
            // A list without the keyboard keeps its scroll position.
            if (m_view->hasFocus()) {
                m_view->scrollTo(found.constFirst());
            }
        }
        update();
    }

    QPointer<QAbstractItemView> m_view;
    QVariant m_key;
    int m_column = 0;
    bool m_selected = false;
};

}  // namespace

// A second call finds the first ring by its name and adds none; a null view is ignored. The view
// owns the ring and deletes it.
void followCurrentRow(QAbstractItemView* view) {
    if (view && !view->findChild<QWidget*>(QStringLiteral("current-row-ring"),
                                           Qt::FindDirectChildrenOnly)) {
        new CurrentRowRing(view);
    }
}

}  // namespace carvela
