/*
 * Sizes list items by asking the widget set on each index.
 */
#include "ui/requests/index_widget_delegate.h"

#include <QAbstractItemView>

namespace carvela {

IndexWidgetDelegate::IndexWidgetDelegate(QAbstractItemView* view, int gap)
    : QStyledItemDelegate(view), m_view(view), m_gap(gap) {}

QSize IndexWidgetDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    // A viewport 150 pixels wide still gives items of 200.
    const int width = qMax(200, m_view->viewport()->width());
    QWidget* widget = m_view->indexWidget(index);
    if (!widget) {
        return {width, 120};
    }
    // Widgets whose height depends on width, such as wrapped text, are measured at the width
    // reported here.
    const int height =
        widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return {width, height + m_gap};
}

}  // namespace carvela
