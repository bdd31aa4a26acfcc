#include "ui/shell/menu_row.h"
#include "ui/kit/theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace carvela {

namespace {
const QColor teal = themeColour(QStringLiteral("menuTeal"));
const QColor darkBlue = transportTheme().primary;
const QColor iconTeal = transportTheme().secondary;
}  // namespace

MenuRow::MenuRow(LineIcon icon, bool dark, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_dark(dark) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MenuRow::setHighlighted(bool on) {
    if (m_highlighted != on) {
        m_highlighted = on;
        update();
    }
}

QSize MenuRow::sizeHint() const {
    return {200, m_dark ? 42 : 50};
}

void MenuRow::keyPressEvent(QKeyEvent* event) {
    // An entry is a link in a list: Enter opens it as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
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

void MenuRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(m_dark ? 10 : 0, 2, m_dark ? -10 : 0, -2);

    QColor text = m_dark ? QColor(Qt::white) : darkBlue;
    QColor icon = m_dark ? transportTheme().line : iconTeal;
    if (m_highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(teal);
        p.drawRoundedRect(area, 8, 8);
        text = Qt::white;
        icon = Qt::white;
    } else if (m_hover || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_dark ? QColor(255, 255, 255, 28) : transportTheme().hover);
        p.drawRoundedRect(area, 8, 8);
    }
    if (hasFocus()) {
        paintFocusRing(p, area, 8, m_dark);
    }

    const int iconSize = 20;
    const qreal left = area.left() + 12;
    const QRectF iconRect(left, area.center().y() - iconSize / 2.0, iconSize, iconSize);
    lineIcon(m_icon, icon).paint(&p, iconRect.toRect());

    QFont font = p.font();
    font.setPointSizeF(m_dark ? 10.5 : 11.5);
    font.setWeight(m_highlighted ? QFont::DemiBold : QFont::Normal);
    p.setFont(font);
    p.setPen(text);
    const qreal textLeft = iconRect.right() + 14;
    const qreal right = area.right() - (m_dark ? 10 : 36);
    const QRectF textRect(textLeft, area.top(), right - textLeft, area.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(this->text(), Qt::ElideRight, int(textRect.width())));

    if (!m_dark) {
        const QRectF chevron(area.right() - 30, area.center().y() - 9, 18, 18);
        lineIcon(LineIcon::Chevron,
                 m_highlighted ? QColor(Qt::white) : transportTheme().disabledFill)
            .paint(&p, chevron.toRect());
    }
}

}  // namespace carvela
