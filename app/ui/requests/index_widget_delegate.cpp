#include "ui/requests/index_widget_delegate.h"

#include <QAbstractItemView>

namespace carvela {

IndexWidgetDelegate::IndexWidgetDelegate(QAbstractItemView* view, int gap)
    : QStyledItemDelegate(view), m_view(view), m_gap(gap) {}

QSize IndexWidgetDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int width = qMax(200, m_view->viewport()->width());
    QWidget* widget = m_view->indexWidget(index);
    if (!widget) {
        // Widgets are made as their rows come into view: until then a row is
        // as tall as the last one measured, which most rows of a list are.
        return {width, m_typical + m_gap};
    }
    const int height =
        widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    m_typical = height;
    return {width, height + m_gap};
}

}  // namespace carvela
