/*
 * Draws a menu entry by hand and works out the height its caption needs at a given width. A layout
 * asks heightForWidth(), which measures the wrapped caption in the rectangle that captionRect()
 * gives and paintEvent() later draws in. Highlight and hover are flags that only call for a
 * repaint. Clicks are handled by QAbstractButton, with Enter added to Space.
 */
#include "ui/shell/menu_row.h"
#include "ui/kit/theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

namespace carvela {

namespace {
// Sets both the icon's size and where the caption starts, so the two cannot overlap when it
// changes.
constexpr int kIconSize = 20;
}  // namespace

MenuRow::MenuRow(LineIcon icon, bool dark, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_dark(dark) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MenuRow::setHighlighted(bool on) {
    // A repaint is enough, as the height does not depend on the highlight.
    if (m_highlighted != on) {
        m_highlighted = on;
        update();
    }
}

QSize MenuRow::sizeHint() const {
    return {200, heightForWidth(width() > 0 ? width() : 200)};
}

void MenuRow::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // The hint follows the width (a long caption wraps): a row that reaches
    // its place wider than it was first measured asks its layout again.
    if (event->oldSize().width() != event->size().width()) {
        updateGeometry();
    }
}

int MenuRow::heightForWidth(int width) const {
    const int base = m_dark ? 42 : 50;
    // Measured in the highlighted weight, so the row keeps its height when chosen.
    QFont font = captionFont();
    font.setWeight(QFont::DemiBold);
    const QFontMetrics metrics(font);
    // The insets are those of area(), applied to the width asked about instead of the row's
    // present one; change both together. In a dark row 200 wide the caption runs from 56 to 180,
    // which leaves it 124 pixels.
    const QRectF room =
        captionRect(QRectF(0, 0, width, base).adjusted(m_dark ? 10 : 0, 2, m_dark ? -10 : 0, -2));
    const int needed =
        metrics.boundingRect(room.toRect(), captionFlags() & ~Qt::AlignVertical_Mask, text())
            .height();
    // The base has room for one line and further lines add to it. With lines of 18 pixels and 36
    // needed, a dark row is 42 + 18 = 60 high. qMax keeps an empty caption from making the row
    // lower than its base.
    return base + qMax(0, needed - metrics.height());
}

void MenuRow::keyPressEvent(QKeyEvent* event) {
    // An entry is a link in a list: Enter opens it as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // Emits clicked, so the callback connected to the row runs as it does for the mouse.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MenuRow::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuRow::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

QRectF MenuRow::area() const {
    return QRectF(rect()).adjusted(m_dark ? 10 : 0, 2, m_dark ? -10 : 0, -2);
}

QFont MenuRow::captionFont() const {
    QFont font = this->font();
    font.setPointSizeF(m_dark ? 10.5 : 11.5);
    font.setWeight(m_highlighted ? QFont::DemiBold : QFont::Normal);
    return font;
}

QRectF MenuRow::captionRect() const {
    return captionRect(area());
}

int MenuRow::captionFlags() const {
    return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
}

QRectF MenuRow::captionRect(const QRectF& area) const {
    // The caption starts 46 pixels into the area: 12 + 20 + 14. On the right a light row keeps 36
    // free, as its chevron begins 30 from the edge.
    const qreal textLeft = area.left() + 12 + kIconSize + 14;
    const qreal right = area.right() - (m_dark ? 10 : 36);
    return {textLeft, area.top(), right - textLeft, area.height()};
}

void MenuRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = this->area();

    const Theme& theme = transportTheme();
    QColor text = m_dark ? theme.onMenu : theme.primary;
    QColor icon = m_dark ? (theme.dark() ? theme.onMenu : theme.line) : theme.secondary;
    // The highlight comes before the hover and focus tint, so a highlighted row shows its focus by
    // the ring alone.
    if (m_highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme.menuTeal);
        p.drawRoundedRect(area, 8, 8);
        text = theme.onMenu;
        icon = theme.onMenu;
    } else if (m_hover || hasFocus()) {
        p.setPen(Qt::NoPen);
        QColor tint = theme.onMenu;
        // 28 of 255 is about 11 percent, so the menu's own colour shows through.
        tint.setAlpha(28);
        p.setBrush(m_dark ? tint : theme.hover);
        p.drawRoundedRect(area, 8, 8);
    }
    if (hasFocus()) {
        paintFocusRing(p, area, 8, m_dark);
    }

    const qreal left = area.left() + 12;
    const QRectF iconRect(left, area.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
    lineIcon(m_icon, icon).paint(&p, iconRect.toRect());

    p.setFont(captionFont());
    p.setPen(text);
    const QRectF textRect = captionRect();
    p.drawText(textRect, captionFlags(), this->text());

    if (!m_dark) {
        const QRectF chevron(area.right() - 30, area.center().y() - 9, 18, 18);
        lineIcon(LineIcon::Chevron, m_highlighted ? theme.onMenu : theme.disabledFill)
            .paint(&p, chevron.toRect());
    }
}

}  // namespace carvela
