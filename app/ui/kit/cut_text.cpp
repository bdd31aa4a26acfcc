/*
 * Draws a cell's text and, for the tool tip, finds out what that drawing cut by running the same
 * paint a second time. wholeText points g_probe at a local record and calls paint; elidedText and
 * noteCellText then write into that record, and do nothing more when g_probe is null. helpEvent
 * shows the result, so a subclass's tool tip is right only if its paint reports its texts through
 * these two functions.
 */
#include "ui/kit/cut_text.h"

#include "ui/kit/plain_label.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>

namespace carvela {

namespace {

// What a cell drew while it is drawn for its tool tip; null while drawing for
// the screen. Item views live on the GUI thread only.
struct CellTexts {
    // In drawing order, without duplicates.
    QStringList texts;
    // Stays true once one text was cut, whatever is noted later.
    bool cut = false;
};
CellTexts* g_probe = nullptr;

}  // namespace

QString elidedText(const QFontMetrics& metrics, const QString& text, int width,
                   Qt::TextElideMode mode) {
    // QFontMetrics gives a text that fits back unchanged, so any difference means it was cut.
    const QString shown = metrics.elidedText(text, mode, width);
    noteCellText(text, shown != text);
    return shown;
}

void noteCellText(const QString& whole, bool cut) {
    if (!g_probe || whole.isEmpty()) {
        return;
    }
    g_probe->cut = g_probe->cut || cut;
    if (!g_probe->texts.contains(whole)) {
        g_probe->texts.append(whole);
    }
}

void CutTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // For the screen the base class draws as usual. Its eliding does not pass through elidedText,
    // so the probe branch below paints nothing and measures instead.
    if (!g_probe) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The style elides the text in its own rectangle, less a margin each side.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (opt.text.isEmpty()) {
        return;
    }
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    // With a metric of 2 the margin is 3, and a text rectangle 100 wide leaves 94 for the text.
    // Leaving it out would count a slightly cut text as whole.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget)
                           .adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(opt.font);
    const bool wraps = opt.features.testFlag(QStyleOptionViewItem::WrapText);
    // Wrapped text is laid out at the cell's width with practically no limit on height and is cut
    // when it comes out taller than the cell; a single line is cut when it is wider.
    const bool cut =
        wraps ? metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20), Qt::TextWordWrap, opt.text)
                        .height() > area.height()
              : metrics.horizontalAdvance(opt.text) > area.width();
    noteCellText(opt.text, cut);
}

QString CutTextDelegate::wholeText(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    CellTexts drawn;
    // Drawn once more, onto one pixel, to learn what the screen's drawing cut.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    // The previous probe is put back after the paint, so a nested call leaves the outer record in
    // place.
    CellTexts* outer = std::exchange(g_probe, &drawn);
    // A virtual call: a subclass's own paint runs, with the option's real rectangle, so it cuts as
    // on the screen although the image is one pixel.
    paint(&painter, option, index);
    g_probe = outer;
    return drawn.cut ? drawn.texts.join(QLatin1Char('\n')) : QString();
}

bool CutTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && view && index.isValid() && event->type() == QEvent::ToolTip) {
        const QString whole = wholeText(option, index);
        if (!whole.isEmpty()) {
            QToolTip::showText(event->globalPos(), plainToolTip(whole), view->viewport(),
                               option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace carvela
