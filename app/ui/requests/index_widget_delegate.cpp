#include "ui/requests/index_widget_delegate.h"

#include <QAbstractItemView>
#include <QListView>

namespace carvela {

IndexWidgetDelegate::IndexWidgetDelegate(QAbstractItemView* view, int gap)
    : QStyledItemDelegate(view), m_view(view), m_gap(gap) {}

QSize IndexWidgetDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    // The list's spacing lies on both sides of each item: within the viewport,
    // or the list scrolls sideways by it.
    const auto* list = qobject_cast<const QListView*>(m_view);
    const int spacing = list ? list->spacing() : 0;
    const int width = qMax(200, m_view->viewport()->width() - 2 * spacing);
    QWidget* widget = m_view->indexWidget(index);
    if (!widget) {
        return {width, 120};
    }
    const int height =
        widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return {width, height + m_gap};
}

}  // namespace carvela
