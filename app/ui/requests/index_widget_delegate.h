#pragma once

#include <QList>
#include <QStyledItemDelegate>

class QListView;

namespace carvela {

// Sizes the items of a list by the widgets set on them (setIndexWidget),
// as wide as the view, with a gap below each. Widgets are made only for the
// rows in sight: the owner tells the delegate of each one it sets
// (measure), and every other row is estimated as tall as the first one
// measured, which most rows of a list are. Laying out a long list so asks
// nothing of the view per row.
class IndexWidgetDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    IndexWidgetDelegate(QListView* view, int gap);

    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The widget of index was set: its height is taken now. True when it
    // differs from the estimate the row was laid out with.
    bool measure(const QModelIndex& index);
    // The heights for the view's present width (after a resize); true when one changed.
    bool measureAgain();

private:
    int width() const;
    int heightOf(const QModelIndex& index) const;

    QListView* m_view;
    int m_gap;
    int m_typical = 120;
    bool m_measured = false;
    QList<int> m_heights;  // per row, 0 while it has no widget; emptied when the rows change
};

}  // namespace carvela
