/*
 * Makes a combo box wrap its text, both in the closed control and in the list. The height and the
 * painting share one text rectangle taken from the style, so the room measured is the room drawn
 * in. Changes to the entries ask the layout to measure again.
 */
#include "ui/kit/wrapping_combo_box.h"

#include <QListView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace carvela {

WrappingComboBox::WrappingComboBox(QWidget* parent) : QComboBox(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The height follows the entries; the width never needs the longest one.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The list's entries wrap as well, each as tall as its lines.
    view()->setTextElideMode(Qt::ElideNone);
    if (auto* list = qobject_cast<QListView*>(view())) {
        list->setWordWrap(true);
        list->setUniformItemSizes(false);
        list->setResizeMode(QListView::Adjust);
    }
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { updateGeometry(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { updateGeometry(); });
}

// Takes the control's rectangle as an argument so that heightForWidth() can ask about a width the
// widget does not have yet.
QRect WrappingComboBox::captionRect(const QRect& control) const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = control;
    // The style draws a one-line label one pixel in from the field's sides.
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
}

QRectF WrappingComboBox::captionRect() const {
    return captionRect(rect());
}

int WrappingComboBox::captionFlags() const {
    return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
}

// Adds to the one-line height only what the tallest entry needs beyond one line: with a base of
// 30, lines of 16 and an entry of 48, the result is 62. An empty box keeps the base height. The
// measuring rectangle is very tall so that height never limits the wrapping, and at least 1 wide.
int WrappingComboBox::heightForWidth(int width) const {
    const int base = QComboBox::sizeHint().height();
    const int room = captionRect(QRect(0, 0, width, base)).width();
    const QFontMetrics metrics(font());
    int tallest = metrics.height();
    for (int i = 0; i < count(); ++i) {
        tallest = qMax(
            tallest,
            metrics.boundingRect(QRect(0, 0, qMax(1, room), 1 << 20), Qt::TextWordWrap, itemText(i))
                .height());
    }
    return qMax(minimumHeight(), base + tallest - metrics.height());
}

void WrappingComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = option.currentText;
    // The style gets the frame and arrow to draw without a text; the wrapped text is drawn
    // afterwards on top.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    style()->drawItemText(&painter, captionRect(rect()), captionFlags(), option.palette,
                          isEnabled(), text);
}

}  // namespace carvela
