/*
 * Paints a model row as a rounded card, or a table cell as a strip of buttons, from the data the
 * model gives under the card roles. buttonsOnly chooses between the two forms for painting,
 * measuring and placing buttons alike. Painting, mouse hits and tool tips all take their button
 * positions from buttonRect, so what is drawn is also what reacts. sizeHint adds up the same
 * padding and line heights that paint steps through, so a change to one needs the other.
 * editorEvent turns a release on an enabled button into buttonClicked and remembers it, so that
 * the row's own click can be told apart.
 */
#include "ui/kit/card_delegate.h"

#include "ui/kit/country_label.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace carvela {

namespace {

constexpr int kPadX = 14;
constexpr int kPadY = 10;
constexpr int kSpacing = 4;  // between buttons
constexpr int kFlagWidth = 20;
constexpr int kFlagHeight = 14;
constexpr int kChevron = 18;

// A font is sized either in points or in pixels, and pointSizeF is not positive in the second
// case, so the scale goes to the unit in use. At 1.3, 10 points become 13, while 15 pixels become
// 19 because the fraction is dropped.
QFont weighted(const QFont& font, QFont::Weight weight, double scale = 1.0) {
    QFont result = font;
    if (scale != 1.0) {
        if (font.pointSizeF() > 0) {
            result.setPointSizeF(font.pointSizeF() * scale);
        } else {
            result.setPixelSize(int(font.pixelSize() * scale));
        }
    }
    result.setWeight(weight);
    return result;
}

// Measured in bold whatever the line's weight, so strong and normal lines step equally. A bold
// height of 17 gives 23; one of 12 gives 20, because the 14-pixel flag then sets the height.
int lineHeight(const QFont& font) {
    return qMax(QFontMetrics(weighted(font, QFont::Bold)).height(), kFlagHeight) + 6;
}

int titleHeight(const QFont& font) {
    return QFontMetrics(weighted(font, QFont::ExtraBold, 1.3)).height() + 6;
}

template <typename T>
QList<T> listOf(const QModelIndex& index, int role) {
    // A role the model does not fill gives an empty list, so callers can loop or count without a
    // check.
    return index.data(role).value<QList<T>>();
}

// A place: its flag (or its code in small type), then its text, cut to fit.
// Returns the width used.
int paintPlace(QPainter* painter, const QRect& line, const QString& country, const QString& text,
               const QFont& font) {
    int x = line.left();
    const QString code = country.trimmed();
    if (!code.isEmpty()) {
        const QPixmap flag = CountryLabel::flagPixmap(
            code, painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
        const QRect box(x, line.center().y() - kFlagHeight / 2, kFlagWidth, kFlagHeight);
        if (!flag.isNull()) {
            painter->drawPixmap(box, flag);
        } else {
            painter->setFont(weighted(font, QFont::Normal, 0.75));
            painter->drawText(box, Qt::AlignCenter, code.toUpper().left(3));
        }
        // The text moves 26 pixels right whether the flag or the short code was drawn, so places
        // with a country line up.
        x += kFlagWidth + 6;
    }
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const QRect rest(x, line.top(), qMax(0, line.right() - x), line.height());
    painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                      elidedText(metrics, text, rest.width()));
    // Counts the whole text, not the shortened one, and stops at the line's width: with a flag, a
    // 90-pixel text in a 100-pixel line gives min(100, 26 + 90) = 100. paintLine puts its arrow
    // after this width.
    return qMin(line.width(), x - line.left() + metrics.horizontalAdvance(text));
}

void paintLine(QPainter* painter, const QRect& box, const CardLine& line, const QFont& base) {
    const Theme& theme = transportTheme();
    const QFont font =
        weighted(base, line.weight == CardLine::Weight::Strong ? QFont::Bold : QFont::Normal);
    painter->setPen(line.weight == CardLine::Weight::Muted ? theme.muted : theme.primary);
    if (!line.route) {
        paintPlace(painter, box, line.country, line.text, font);
        return;
    }
    // With no flag on either side the route is one string, shortened as a whole, so a long first
    // place can push the second out of sight.
    if (line.country.trimmed().isEmpty() && line.toCountry.trimmed().isEmpty()) {
        painter->setFont(font);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                          elidedText(QFontMetrics(font),
                                     line.text + QStringLiteral(" → ") + line.to, box.width()));
        return;
    }
    // Two places with an arrow between them, each given half when both do not fit.
    const int arrow = 24;
    const int half = (box.width() - arrow) / 2;
    const int needed = QFontMetrics(font).horizontalAdvance(line.text) + kFlagWidth + 6;
    // The first place takes what it needs up to half of the width left beside the arrow, and the
    // second gets the rest. In a box 224 wide, half is 100: a need of 60 keeps 60 and leaves the
    // second more room, while a need of 150 is held to 100.
    const int first = qMin(needed, qMax(half, box.width() - arrow - half));
    const int used = paintPlace(painter, QRect(box.left(), box.top(), first, box.height()),
                                line.country, line.text, font);
    const QRect icon(box.left() + used + 4, box.center().y() - 8, 16, 16);
    lineIcon(LineIcon::Arrow, theme.muted).paint(painter, icon);
    const int left = icon.right() + 5;
    painter->setPen(theme.primary);
    paintPlace(painter, QRect(left, box.top(), qMax(0, box.right() - left), box.height()),
               line.toCountry, line.to, font);
}

}  // namespace

CardDelegate::CardDelegate(QObject* parent) : CutTextDelegate(parent) {}

// An empty list of lines is still a valid value and makes a card; only an absent one, together
// with an empty title, makes a button cell. A chip or an aside alone does not make a card.
bool CardDelegate::buttonsOnly(const QModelIndex& index) const {
    return index.data(CardTitleRole).toString().isEmpty() && !index.data(CardLinesRole).isValid();
}

// The rectangle of button `which` inside the item, in the item's coordinates; empty when there is
// no such button. In a card the buttons stand at the bottom right, counted back from the last, so
// adding one moves the earlier ones left. The + 1 terms are there because QRect::right() and
// bottom() name the last pixel inside.
QRect CardDelegate::buttonRect(const QRect& item, const QModelIndex& index, int which) const {
    const int count = int(listOf<CardButton>(index, CardButtonsRole).size());
    if (which < 0 || which >= count) {
        return {};
    }
    if (buttonsOnly(index)) {
        // A table's cell: from the left, in the middle of the row.
        return {item.left() + 4 + which * (kButton + kSpacing), item.center().y() - kButton / 2 + 1,
                kButton, kButton};
    }
    const QRect inner = item.adjusted(kPadX, kPadY, -kPadX, -kPadY - m_gap);
    const int right = inner.right() - (m_chevron ? kChevron + 8 : 0);
    return {right - (count - which) * kButton - (count - which - 1) * kSpacing + 1,
            inner.bottom() - kButton + 1, kButton, kButton};
}

// Disabled buttons are found too, so they keep their tool tip and their clicks do not fall through
// to the row.
int CardDelegate::buttonAt(const QRect& item, const QModelIndex& index, const QPoint& at) const {
    const int count = int(listOf<CardButton>(index, CardButtonsRole).size());
    for (int i = 0; i < count; ++i) {
        if (buttonRect(item, index, i).contains(at)) {
            return i;
        }
    }
    return -1;
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const Theme& theme = transportTheme();
    const QList<CardButton> buttons = listOf<CardButton>(index, CardButtonsRole);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool only = buttonsOnly(index);
    if (only) {
        // A table cell: its row's background as the style draws it, then the buttons.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Without its text the style draws just the cell's background and state, and nothing shows
        // behind the buttons.
        opt.text.clear();
        const QWidget* widget = option.widget;
        (widget ? widget->style() : QApplication::style())
            ->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    } else {
        // The last m_gap pixels of the item stay unpainted as the space between cards; sizeHint
        // adds them and buttonRect leaves them out.
        const QRect card = option.rect.adjusted(0, 0, 0, -m_gap);
        const bool hovered = option.state & QStyle::State_MouseOver;
        painter->setPen(QPen(theme.cardBorder, 1));
        painter->setBrush(hovered ? theme.subtle : theme.surface);
        // Half a pixel inwards puts the one-pixel border on pixel centres, which keeps it sharp
        // under antialiasing.
        painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

        QRect inner = card.adjusted(kPadX, kPadY, -kPadX, -kPadY);
        if (m_chevron) {
            const QRect chevron(inner.right() - kChevron + 1, inner.center().y() - kChevron / 2,
                                kChevron, kChevron);
            lineIcon(LineIcon::Chevron, theme.muted).paint(painter, chevron);
            // From here `inner` shrinks from the right, first for the chevron, then for the aside,
            // so the title and lines painted later stay clear of both. buttonRect sets the
            // chevron's room aside by itself.
            inner.setRight(chevron.left() - 8);
        }
        const QStringList aside = index.data(CardAsideRole).toStringList();
        if (!aside.isEmpty()) {
            const QFont small = weighted(option.font, QFont::Normal, 0.85);
            const QFont strong = weighted(option.font, QFont::ExtraBold);
            // value() gives an empty string for a missing entry, so an aside with one text is
            // fine. The wider of the two sets the column's width.
            const int width = qMax(QFontMetrics(strong).horizontalAdvance(aside.value(1)),
                                   QFontMetrics(small).horizontalAdvance(aside.value(0)));
            const int line = lineHeight(option.font);
            const QRect box(inner.right() - width + 1, inner.center().y() - line, width, 2 * line);
            painter->setFont(small);
            painter->setPen(theme.muted);
            painter->drawText(box.adjusted(0, 0, 0, -line), Qt::AlignRight | Qt::AlignVCenter,
                              aside.value(0));
            painter->setFont(strong);
            painter->setPen(theme.primary);
            painter->drawText(box.adjusted(0, line, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                              aside.value(1));
            inner.setRight(box.left() - 12);
        }

        int y = inner.top();
        const QString title = index.data(CardTitleRole).toString();
        const QString chip = index.data(CardChipRole).toString();
        if (!title.isEmpty() || !chip.isEmpty()) {
            const int height = titleHeight(option.font);
            int titleRight = inner.right();
            if (!chip.isEmpty()) {
                const QFontMetrics metrics(option.font);
                // Ten pixels of padding on each side, and at most half the card: with 200 inside,
                // a 60-pixel text gives a chip of 80, while one of 150 gives 100 and is shortened
                // to 80.
                const int width = qMin(metrics.horizontalAdvance(chip) + 20, inner.width() / 2);
                const QRect box(inner.right() - width + 1, y + (height - metrics.height() - 4) / 2,
                                width, metrics.height() + 4);
                painter->setPen(Qt::NoPen);
                painter->setBrush(theme.tableHeading);
                painter->drawRoundedRect(QRectF(box), box.height() / 2.0, box.height() / 2.0);
                painter->setPen(theme.primary);
                painter->setFont(option.font);
                painter->drawText(box, Qt::AlignCenter,
                                  elidedText(metrics, chip, box.width() - 20));
                titleRight = box.left() - 8;
            }
            const QFont large = weighted(option.font, QFont::ExtraBold, 1.3);
            painter->setFont(large);
            painter->setPen(theme.primary);
            const QRect box(inner.left(), y, titleRight - inner.left(), height);
            painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                              elidedText(QFontMetrics(large), title, box.width()));
            y += height;
        }
        const int line = lineHeight(option.font);
        const QRect firstButton = buttons.isEmpty() ? QRect() : buttonRect(option.rect, index, 0);
        for (const CardLine& text : listOf<CardLine>(index, CardLinesRole)) {
            QRect box(inner.left(), y, inner.width(), line);
            // Lines that reach down to the buttons' height end before the leftmost button; those
            // above keep the full width.
            if (firstButton.isValid() && box.bottom() >= firstButton.top()) {
                box.setRight(firstButton.left() - 8);  // beside the buttons
            }
            paintLine(painter, box, text, option.font);
            y += line;
        }
    }

    // The buttons, the one under the pointer lit.
    const QPoint pointer =
        option.widget ? option.widget->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    for (int i = 0; i < buttons.size(); ++i) {
        const QRect box = buttonRect(option.rect, index, i);
        if (buttons[i].enabled && box.contains(pointer)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(theme.tableHeading);
            painter->drawRoundedRect(QRectF(box), 6, 6);
        }
        painter->setOpacity(buttons[i].enabled ? 1.0 : 0.4);
        lineIcon(buttons[i].icon, buttons[i].enabled ? theme.primary : theme.muted)
            .paint(painter, box.adjusted(6, 6, -6, -6));
        // Put back at once, or the next button's lit background would be painted faded.
        painter->setOpacity(1.0);
    }
    painter->restore();
}

// With m_slots set, each card has room for a title and that many lines whatever its row holds,
// which gives equal heights as uniform item sizes need. Otherwise the height follows the row's own
// data. An aside needs two lines: at 23 pixels a line, an untitled card with one line grows from
// 43 to 66. Buttons add no height to a card, as they share the space of the lowest lines.
QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (buttonsOnly(index)) {
        const int count = int(listOf<CardButton>(index, CardButtonsRole).size());
        return {8 + count * kButton + qMax(0, count - 1) * kSpacing, kButton + 8};
    }
    const int lines = m_slots > 0 ? m_slots : int(listOf<CardLine>(index, CardLinesRole).size());
    const bool titled = m_slots > 0 || !index.data(CardTitleRole).toString().isEmpty() ||
                        !index.data(CardChipRole).toString().isEmpty();
    int height =
        2 * kPadY + (titled ? titleHeight(option.font) : 0) + lines * lineHeight(option.font);
    if (!index.data(CardAsideRole).toStringList().isEmpty()) {
        height = qMax(height, 2 * kPadY + 2 * lineHeight(option.font));
    }
    // The list stretches every card to its width: this is only the least,
    // small enough for the narrowest window beside a scroll bar.
    return {240, height + m_gap};
}

bool CardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto type = event->type();
    // Cleared on each event, so a release on a button that nobody asked about cannot swallow a
    // later click on the row.
    m_releasedOnButton = false;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int which = buttonAt(option.rect, index, mouse->position().toPoint());
        if (which >= 0 && mouse->button() == Qt::LeftButton) {
            const CardButton button = listOf<CardButton>(index, CardButtonsRole).at(which);
            if (type == QEvent::MouseButtonRelease) {
                // Set for a disabled button as well: returning true does not keep the view from
                // emitting clicked, so this flag is what marks the click as the button's. It is
                // set before the signal, whose slots may change the model; index is not read after
                // that.
                m_releasedOnButton = true;
                if (button.enabled) {
                    emit buttonClicked(index, button.action);
                }
            }
            return true;  // a button's click is not the row's
        }
    }
    return CutTextDelegate::editorEvent(event, model, option, index);
}

bool CardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && view && event->type() == QEvent::ToolTip) {
        const int which = buttonAt(option.rect, index, event->pos());
        if (which >= 0) {
            // The button's rectangle limits the tip, which closes when the pointer leaves that
            // button and lets its neighbour show its own.
            QToolTip::showText(
                event->globalPos(),
                plainToolTip(listOf<CardButton>(index, CardButtonsRole).at(which).name),
                view->viewport(), buttonRect(option.rect, index, which));
            return true;
        }
    }
    return CutTextDelegate::helpEvent(event, view, option, index);
}

}  // namespace carvela
