#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace carvela {

// Sizes the items of a list by the widgets set on them (setIndexWidget),
// as wide as the view, with a gap below each; an item without one yet is
// estimated.
class IndexWidgetDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    IndexWidgetDelegate(QAbstractItemView* view, int gap);

    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView* m_view;
    int m_gap;
    mutable int m_typical = 120;
};

}  // namespace carvela
