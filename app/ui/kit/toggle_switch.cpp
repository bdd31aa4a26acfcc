/*
 * Draws an on/off switch over QAbstractButton, which supplies the checked state, clicks and
 * keyboard handling, so the painting only reads that state.
 */
#include "ui/kit/toggle_switch.h"
#include "ui/kit/theme.h"

#include <QPainter>

namespace carvela {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    p.setPen(isChecked() ? Qt::NoPen : QPen(transportTheme().disabledFill, 1.5));
    p.setBrush(isChecked() ? transportTheme().secondary : transportTheme().selection);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At the fixed 46 by 26 the track runs from 1 to 45 and is 20 high, so the knob is 14 wide and
    // starts at 28 when on, at 4 when off.
    const qreal d = track.height() - 6;
    const qreal x = isChecked() ? track.right() - 3 - d : track.left() + 3;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? transportTheme().onPrimary : transportTheme().fieldLabel);
    p.drawEllipse(QRectF(x, track.top() + 3, d, d));
    if (hasFocus()) {
        paintFocusRing(p, QRectF(rect()), 13);
    }
}

}  // namespace carvela
