#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

class QFontMetrics;

namespace carvela {

// Text as it fits in a width, cut with an ellipsis when it does not. Every
// list and card painter cuts its texts through here, so that the cell can
// show what it cut as a tool tip.
QString elidedText(const QFontMetrics& metrics, const QString& text, int width,
                   Qt::TextElideMode mode = Qt::ElideRight);

// Notes a text a cell draws some other way than through elidedText (wrapped
// into a fixed number of lines, say), and whether it was drawn cut.
void noteCellText(const QString& whole, bool cut);

// The item delegate of every table and card list: a cell that draws any of
// its texts cut shows all of them whole as a plain-text tool tip (cells hold
// outside data); one that fits shows the model's own tool tip, if any.
// Without a paint of its own it draws as QStyledItemDelegate does.
class CutTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The cell's texts, whole, one a line in the order it draws them, when
    // drawing it in the option's rectangle cuts any of them; else empty.
    QString wholeText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace carvela
