/*
 * Measures and draws table cells as plain text on at most two lines, and sets up the look of the
 * table view around them. Painting lets the style draw the cell without its text, splits the text
 * with the routine that also reports whether anything was cut, and draws the lines centred as one
 * block. The width helpers add the side padding that painting takes off, so the two must change
 * together.
 */
#include "ui/finance/finance_cell_delegate.h"

#include "ui/kit/look_style.h"
#include "ui/kit/theme.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QTextLayout>

namespace carvela {

void styleFinanceRows(QTableView* view) {
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    view->setShowGrid(false);
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideRight);
    view->setAlternatingRowColors(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(finance_rows::kRowHeight);
    view->verticalHeader()->setDefaultSectionSize(finance_rows::kRowHeight);
    view->horizontalHeader()->setFixedHeight(finance_rows::kHeadingHeight);
    view->horizontalHeader()->setHighlightSections(false);
    // Rows 0, 2, 4 ... on the page colour, the others on the card.
    paintRoles(view, {QPalette::Base}, "page");
    paintRoles(view, {QPalette::AlternateBase}, "surface");
    view->horizontalHeader()->setProperty(LookStyle::kHeadingFill,
                                          QStringLiteral("tableHeadingStrong"));
    paintText(view->horizontalHeader(), "primary");
}

namespace {
constexpr int kPadding = 8;
}

QStringList FinanceCellDelegate::lines(const QString& text, const QFont& font, int width,
                                       bool* cut) {
    // Runs of white space, line breaks included, become one space, so a value with line breaks of
    // its own cannot ask for more lines.
    const QString plain = text.simplified();
    // Without any width, existing text counts as cut, while an empty cell does not.
    if (cut) {
        *cut = !plain.isEmpty() && width <= 0;
    }
    if (plain.isEmpty() || width <= 0) {
        return {};
    }
    QTextLayout layout(plain, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    layout.endLayout();
    // Only the first line is laid out. If it takes 18 of 30 characters, the remaining 12 go to the
    // second line, however long they are, and are elided there.
    const int end = first.textStart() + first.textLength();
    const QFontMetrics metrics(font);
    // A word wider than the cell cannot break: it ends in an ellipsis.
    const QString whole = plain.left(end).trimmed();
    const QString head = metrics.elidedText(whole, Qt::ElideRight, width);
    if (end >= plain.size()) {
        if (cut) {
            *cut = head != whole;
        }
        return {head};
    }
    const QString rest = plain.mid(end).trimmed();
    const QString tail = metrics.elidedText(rest, Qt::ElideRight, width);
    if (cut) {
        *cut = head != whole || tail != rest;
    }
    return {head, tail};
}

int FinanceCellDelegate::oneLineWidth(const QModelIndex& index, const QFont& font) {
    const QVariant own = index.data(Qt::FontRole);
    // resolve() fills in what the cell's own font leaves unset, so a font that only asks for bold
    // keeps the table's family and size.
    const QFont shown = own.canConvert<QFont>() ? own.value<QFont>().resolve(font) : font;
    // Text 100 pixels wide gives 117: 8 of padding on either side and one more.
    return QFontMetrics(shown).horizontalAdvance(index.data().toString()) + 2 * kPadding + 1;
}

int FinanceCellDelegate::widestOneLine(const QAbstractItemModel& model, int column,
                                       const QFont& font, int firstRow, int endRow) {
    // A cell's own font (the bold balance lines) is one of very few.
    QList<std::pair<QFont, QFontMetrics>> metrics;
    // The reference points into the list and holds only until the next append, so each row uses
    // its metrics before the next row asks for some.
    const auto metricsOf = [&](const QFont& shown) -> const QFontMetrics& {
        for (const auto& [known, measures] : std::as_const(metrics)) {
            if (known == shown) {
                return measures;
            }
        }
        metrics.append({shown, QFontMetrics(shown)});
        return metrics.constLast().second;
    };
    const QFontMetrics plain(font);
    int widest = 0;
    for (int r = firstRow; r < endRow; ++r) {
        const QModelIndex index = model.index(r, column);
        const QVariant own = index.data(Qt::FontRole);
        const QFontMetrics& measures =
            own.canConvert<QFont>() ? metricsOf(own.value<QFont>().resolve(font)) : plain;
        widest = qMax(widest, measures.horizontalAdvance(index.data().toString()));
    }
    // A range without rows gives 0, while rows whose text is empty still give the padding, 17.
    return endRow > firstRow ? widest + 2 * kPadding + 1 : 0;
}

void FinanceCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style still draws the cell's background from the option; with the text left in, it would
    // be drawn twice.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect area = opt.rect.adjusted(kPadding, 0, -kPadding, 0);
    bool cut = false;
    const QStringList shown = lines(text, opt.font, area.width(), &cut);
    // Reported before the early return, so that an empty cell is noted too.
    noteCellText(text.simplified(), cut);
    if (shown.isEmpty()) {
        return;
    }
    const QFontMetrics metrics(opt.font);
    const int height = metrics.height() * int(shown.size());
    // In a row 56 pixels high, two lines of 16 pixels start 12 pixels down: (56 - 32) / 2.
    int y = area.top() + (area.height() - height) / 2;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(QPalette::Text));
    const Qt::Alignment horizontal = opt.displayAlignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : shown) {
        painter->drawText(QRect(area.left(), y, area.width(), metrics.height()),
                          int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), line);
        y += metrics.height();
    }
    painter->restore();
}

}  // namespace carvela
