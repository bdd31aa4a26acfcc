/*
 * Paints a slanted band across the top right corner of its parent and keeps it there by watching
 * the parent's resize events.
 */
#include "ui/kit/test_ribbon.h"

#include "ui/kit/theme.h"

#include <QEvent>
#include <QPainter>

namespace carvela {

namespace {
constexpr int kSide = 120;  // the square in which the band is drawn
}

TestRibbon::TestRibbon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("test-ribbon"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(kSide, kSide);
    // The parent must not be null: it is used here and again in follow(). Moving with it needs
    // this filter, as a child gets no event of its own when its parent grows.
    parent->installEventFilter(this);
    follow();
}

void TestRibbon::follow() {
    move(parentWidget()->width() - kSide, 0);
}

bool TestRibbon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        follow();
    }
    return QWidget::eventFilter(watched, event);
}

void TestRibbon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width(), 0);
    painter.rotate(45);
    // With the origin in the top right corner and the axes turned, y runs down-left: the band lies
    // 38.4 to 60.4 from the corner. Its 180 length overshoots both edges, which clip it.
    const QRectF band(-kSide * 0.75, kSide * 0.32, kSide * 1.5, 22);
    painter.fillRect(band, transportTheme().error);
    QFont font = painter.font();
    font.setPointSizeF(10.2);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(transportTheme().onPrimary);
    painter.drawText(band, Qt::AlignCenter, text());
}

}  // namespace carvela
