/*
 * Paints an open arc that a timer turns. The show and hide events start and stop that timer, so a
 * hidden spinner costs no ticks.
 */
#include "ui/kit/spinner.h"

#include <QPainter>
#include <QTimer>

namespace carvela {

Spinner::Spinner(QColor colour, QWidget* parent)
    : QWidget(parent), m_colour(colour), m_look(currentLook()), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // 24 degrees every 40 ms is 15 steps, or 600 ms a turn; the modulo keeps the angle below
        // 360.
        m_angle = (m_angle + 24) % 360;
        update();
    });
}

void Spinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer->start();
}

void Spinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer->stop();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(followLook(m_colour, m_look), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign makes
    // it turn clockwise.
    p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -m_angle * 16, 270 * 16);
}

}  // namespace carvela
