/*
 * Draws the conversation icons as strokes on a painter and hands them out as a QIcon in the wanted
 * colour. chatIcon() passes drawnIcon() a drawing function and the icon as an int; that function
 * turns the int back into the enum and draw() picks the shape.
 */
#include "ui/kit/chat_icons.h"
#include "ui/kit/drawn_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace carvela {

namespace {

// The hand is left open on its left side, from (7, 20) up to (7, 11), because the right edge of
// the cuff at x = 7 already closes it.
void thumb(QPainter& p) {
    p.drawRoundedRect(QRectF(3, 10, 4, 10), 1, 1);
    QPainterPath hand;
    hand.moveTo(7, 11);
    hand.lineTo(11, 4);
    hand.quadTo(13.5, 3.5, 13.5, 6.5);
    hand.lineTo(12.5, 10);
    hand.lineTo(18.5, 10);
    hand.quadTo(21, 10.5, 20.5, 13);
    hand.lineTo(19, 18.5);
    hand.quadTo(18.5, 20, 17, 20);
    hand.lineTo(7, 20);
    p.drawPath(hand);
}

// Draws on a 24 × 24 grid.
void draw(QPainter& p, ChatIcon icon) {
    switch (icon) {
        case ChatIcon::Copy:
            // The front sheet is whole; the sheet behind is an open line that ends 3 units short
            // of it, so the two never cross.
            p.drawRoundedRect(QRectF(8.5, 8.5, 12, 12), 2, 2);
            p.drawPolyline(QPolygonF({{15.5, 5.5},
                                      {15.5, 4.5},
                                      {14, 3.5},
                                      {5, 3.5},
                                      {3.5, 5},
                                      {3.5, 14},
                                      {4.5, 15.5},
                                      {5.5, 15.5}}));
            break;
        case ChatIcon::Edit: {
            QPainterPath pen;
            pen.moveTo(4, 20);
            pen.lineTo(5, 15.5);
            pen.lineTo(15.5, 5);
            pen.lineTo(19, 8.5);
            pen.lineTo(8.5, 19);
            pen.closeSubpath();
            p.drawPath(pen);
            p.drawLine(QPointF(13, 7.5), QPointF(16.5, 11));
            break;
        }
        case ChatIcon::ThumbUp:
            thumb(p);
            break;
        case ChatIcon::ThumbDown:
            // Mirrors the thumb top to bottom: y becomes 24 - y, so the cuff from 10 to 20 lands
            // on 4 to 14. Without the translation first it would be drawn above the grid. The
            // painter stays flipped afterwards, so draw nothing else after it in this case.
            p.translate(0, 24);
            p.scale(1, -1);
            thumb(p);
            break;
        case ChatIcon::Send: {
            QPainterPath plane;
            plane.moveTo(3.5, 4);
            plane.lineTo(21, 12);
            plane.lineTo(3.5, 20);
            plane.lineTo(6, 12);
            plane.closeSubpath();
            p.drawPath(plane);
            p.drawLine(QPointF(6, 12), QPointF(13, 12));
            break;
        }
        case ChatIcon::Clear:
            p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
            p.drawPolyline(QPolygonF({{9, 6.5}, {9, 4}, {15, 4}, {15, 6.5}}));
            p.drawPolyline(QPolygonF({{6, 6.5}, {7, 20}, {17, 20}, {18, 6.5}}));
            p.drawLine(QPointF(10, 10), QPointF(10, 16.5));
            p.drawLine(QPointF(14, 10), QPointF(14, 16.5));
            break;
        case ChatIcon::Stop:
            p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
            p.drawRoundedRect(QRectF(9, 9, 6, 6), 1, 1);
            break;
    }
}

// Takes an int because drawnIcon() is given a plain number; one that matches no enum value draws
// nothing.
void drawChatIcon(QPainter& p, int icon) {
    draw(p, static_cast<ChatIcon>(icon));
}

}  // namespace

QIcon chatIcon(ChatIcon icon, const QColor& colour) {
    return drawnIcon(drawChatIcon, "chat", static_cast<int>(icon), colour);
}

}  // namespace carvela
