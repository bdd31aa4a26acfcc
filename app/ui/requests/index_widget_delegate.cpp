#include "ui/requests/index_widget_delegate.h"

#include <QListView>

namespace carvela {

IndexWidgetDelegate::IndexWidgetDelegate(QListView* view, int gap)
    : QStyledItemDelegate(view), m_view(view), m_gap(gap) {
    // A reset or any change of rows drops the views' widgets with it.
    const auto forget = [this] { m_heights.clear(); };
    QAbstractItemModel* model = view->model();
    Q_ASSERT(model);  // set before the delegate
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::rowsMoved, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
}

int IndexWidgetDelegate::width() const {
    // The list's spacing lies on both sides of each item: within the viewport,
    // or the list scrolls sideways by it.
    return qMax(200, m_view->viewport()->width() - 2 * m_view->spacing());
}

int IndexWidgetDelegate::heightOf(const QModelIndex& index) const {
    QWidget* widget = m_view->indexWidget(index);
    if (!widget) {
        return 0;
    }
    return widget->hasHeightForWidth() ? widget->heightForWidth(width())
                                       : widget->sizeHint().height();
}

QSize IndexWidgetDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int row = index.row();
    const int height =
        row < m_heights.size() && m_heights.at(row) > 0 ? m_heights.at(row) : m_typical;
    return {width(), height + m_gap};
}

bool IndexWidgetDelegate::measure(const QModelIndex& index) {
    const int height = heightOf(index);
    if (height <= 0) {
        return false;
    }
    const int row = index.row();
    if (m_heights.size() <= row) {
        m_heights.resize(m_view->model()->rowCount(), 0);
    }
    const int before = m_heights.at(row) > 0 ? m_heights.at(row) : m_typical;
    m_heights[row] = height;
    // The first card measured sets the estimate, which then stays: an
    // estimate that followed every card would move every row not yet made,
    // and the rows in sight with them.
    if (!m_measured) {
        m_measured = true;
        m_typical = height;
    }
    return height != before;
}

bool IndexWidgetDelegate::measureAgain() {
    bool changed = false;
    bool first = true;
    for (int row = 0; row < m_heights.size(); ++row) {
        if (m_heights.at(row) > 0) {
            const int height = heightOf(m_view->model()->index(row, m_view->modelColumn()));
            changed = changed || height != m_heights.at(row);
            m_heights[row] = height;
            if (first && height > 0) {  // the estimate for the new width
                changed = changed || height != m_typical;
                m_typical = height;
                first = false;
            }
        }
    }
    return changed;
}

}  // namespace carvela
