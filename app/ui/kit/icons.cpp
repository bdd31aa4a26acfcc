/*
 * Draws the line icons with plain QPainter strokes and hands them out as QIcon. lineIcon gives
 * drawnIcon a drawing function, the word "line", the icon's number and a colour; drawLineIcon
 * turns such a number back into a LineIcon, and draw strokes its shape on the grid. No colour is
 * chosen here: the shapes take the pen, brush and scale that the painter arrives with. A new icon
 * therefore needs an enumerator and a case in draw, with coordinates that leave room at the grid's
 * edge for half the pen's width.
 */
#include "ui/kit/icons.h"
#include "ui/kit/drawn_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace carvela {

namespace {

// Strokes an upright thumb: the cuff at the left, then the hand as one path from (7, 11) round the
// thumb and the fingers back to (7, 20). The path stays open because the cuff's right side, at x =
// 7, already closes the shape. ThumbDown draws the same strokes upside down, so a change here
// changes both icons.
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
void draw(QPainter& p, LineIcon icon) {
    // There is no default case: each enumerator has its own, and a number outside the enum draws
    // nothing. Without a default, a compiler can also warn about an enumerator that has no case.
    switch (icon) {
        case LineIcon::House: {
            QPainterPath roof;
            roof.moveTo(3, 11);
            roof.lineTo(12, 3.5);
            roof.lineTo(21, 11);
            p.drawPath(roof);
            p.drawPolyline(QPolygonF({{5.5, 9.5}, {5.5, 20}, {18.5, 20}, {18.5, 9.5}}));
            p.drawRect(QRectF(10, 14, 4, 6));
            break;
        }
        case LineIcon::Calendar:
            p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
            p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
            p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
            p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
            // Two rows of three day marks: x runs 8, 12, 16 and y runs 13, 17. drawPoint makes a
            // mark as wide as the pen, so the marks thicken with the lines.
            for (int row = 0; row < 2; ++row) {
                for (int col = 0; col < 3; ++col) {
                    p.drawPoint(QPointF(8 + col * 4, 13 + row * 4));
                }
            }
            break;
        case LineIcon::Document: {
            QPainterPath page;
            page.moveTo(14, 3);
            page.lineTo(6, 3);
            page.quadTo(5, 3, 5, 4);
            page.lineTo(5, 20);
            page.quadTo(5, 21, 6, 21);
            page.lineTo(18, 21);
            page.quadTo(19, 21, 19, 20);
            page.lineTo(19, 8);
            // The path began at (14, 3) and has reached (19, 8), so closing it draws the slanted
            // edge of the cut corner; the polyline below adds the other two sides of the flap.
            page.closeSubpath();
            p.drawPath(page);
            p.drawPolyline(QPolygonF({{14, 3}, {14, 8}, {19, 8}}));
            p.drawLine(QPointF(8.5, 12.5), QPointF(15.5, 12.5));
            p.drawLine(QPointF(8.5, 16.5), QPointF(15.5, 16.5));
            break;
        }
        case LineIcon::Magnifier:
            p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
            p.drawLine(QPointF(15, 15), QPointF(20.5, 20.5));
            break;
        case LineIcon::ListCheck:
            p.drawLine(QPointF(4, 6), QPointF(14, 6));
            p.drawLine(QPointF(4, 11), QPointF(14, 11));
            p.drawLine(QPointF(4, 16), QPointF(9, 16));
            p.drawPolyline(QPolygonF({{12.5, 16.5}, {15.5, 19.5}, {21, 13}}));
            break;
        case LineIcon::History: {
            // drawArc counts in sixteenths of a degree from three o'clock, positive being
            // anticlockwise, hence the factors of 16. This arc starts at 200° and runs 310°
            // clockwise to 250°, which leaves a gap of 50° at the lower left, next to the
            // arrowhead.
            p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, -310 * 16);
            p.drawPolyline(QPolygonF({{3, 9}, {4.4, 12.3}, {7.5, 10.5}}));
            p.drawPolyline(QPolygonF({{12, 7.5}, {12, 12}, {15, 14}}));
            break;
        }
        case LineIcon::Sparkles: {
            // A four-pointed star with its tips at distance r from the centre c. Each curve takes
            // the centre as its control point, which bends the sides inwards: the first star
            // below, at (10, 13) with r = 7, has its tips at (10, 6), (17, 13), (10, 20) and (3,
            // 13).
            auto star = [&p](QPointF c, qreal r) {
                QPainterPath s;
                s.moveTo(c.x(), c.y() - r);
                s.quadTo(c.x(), c.y(), c.x() + r, c.y());
                s.quadTo(c.x(), c.y(), c.x(), c.y() + r);
                s.quadTo(c.x(), c.y(), c.x() - r, c.y());
                s.quadTo(c.x(), c.y(), c.x(), c.y() - r);
                p.drawPath(s);
            };
            star({10, 13}, 7);
            star({18, 6}, 3.5);
            star({18.5, 18}, 2.5);
            break;
        }
        case LineIcon::Wallet:
            p.drawRoundedRect(QRectF(3, 6.5, 18, 13.5), 2.5, 2.5);
            p.drawPolyline(QPolygonF({{5, 6.5}, {15.5, 3.5}, {17, 6.5}}));
            p.drawRoundedRect(QRectF(14.5, 11, 6.5, 4.5), 1.5, 1.5);
            break;
        case LineIcon::Receipt: {
            QPainterPath r;
            r.moveTo(6, 2.5);
            r.lineTo(6, 21.5);
            // The torn lower edge: each turn goes 1.5 up and 1.5 down again while moving 3 to the
            // right. Four turns lead from x = 6 to x = 18, exactly under the right side; another
            // count or step would slant that side.
            for (int i = 0; i < 4; ++i) {
                r.lineTo(7.5 + i * 3, 20);
                r.lineTo(9 + i * 3, 21.5);
            }
            r.lineTo(18, 2.5);
            r.closeSubpath();
            p.drawPath(r);
            p.drawLine(QPointF(9, 7.5), QPointF(15, 7.5));
            p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
            p.drawLine(QPointF(9, 15.5), QPointF(13, 15.5));
            break;
        }
        case LineIcon::Gear: {
            QPainterPath g;
            const int teeth = 8;
            for (int i = 0; i < teeth * 2; ++i) {
                // Sixteen steps of 22.5° alternate between the tooth radius 8.6 and the gap radius
                // 6.6. The start is turned back by half a step, 11.25°, so that the first tooth
                // lies evenly about three o'clock. Each step joins a1 to a2 on one radius, and the
                // line to the next a1, at the same angle on the other radius, forms the tooth's
                // flank.
                const qreal a = i * M_PI / teeth - M_PI / (teeth * 2);
                const qreal r = (i % 2 == 0) ? 8.6 : 6.6;
                const QPointF a1(12 + r * qCos(a), 12 + r * qSin(a));
                const QPointF a2(12 + r * qCos(a + M_PI / teeth), 12 + r * qSin(a + M_PI / teeth));
                // The first point has to be a moveTo: a lineTo on an empty path would start at (0,
                // 0) and draw a stray line from the grid's corner.
                if (i == 0) {
                    g.moveTo(a1);
                } else {
                    g.lineTo(a1);
                }
                g.lineTo(a2);
            }
            g.closeSubpath();
            p.drawPath(g);
            p.drawEllipse(QPointF(12, 12), 2.8, 2.8);
            break;
        }
        case LineIcon::Question: {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            QPainterPath q;
            q.moveTo(9.3, 9.5);
            q.cubicTo(9.3, 6, 14.8, 6, 14.8, 9.5);
            q.cubicTo(14.8, 11.5, 12, 11.8, 12, 14);
            p.drawPath(q);
            p.drawPoint(QPointF(12, 17.2));
            break;
        }
        case LineIcon::Exit:
            p.drawPolyline(QPolygonF({{10, 4}, {5, 4}, {5, 20}, {10, 20}}));
            p.drawLine(QPointF(9.5, 12), QPointF(20.5, 12));
            p.drawPolyline(QPolygonF({{16.5, 8}, {20.5, 12}, {16.5, 16}}));
            break;
        case LineIcon::Person:
            p.drawEllipse(QPointF(12, 8), 4, 4);
            // The shoulders are the upper half of an ellipse. Its rectangle reaches down to y =
            // 26, beyond the grid, but the half that is drawn ends at its middle, y = 20.
            p.drawArc(QRectF(4.5, 14, 15, 12), 0, 180 * 16);
            break;
        case LineIcon::Dots: {
            const QPen pen = p.pen();
            QPen thick = pen;
            // A point is as large as the pen is wide, so the dots take a pen 1.6 times as wide. It
            // is scaled from the pen in use rather than fixed, and that pen is put back after the
            // loop.
            thick.setWidthF(pen.widthF() * 1.6);
            p.setPen(thick);
            for (int i = 0; i < 3; ++i) {
                p.drawPoint(QPointF(5.5 + i * 6.5, 12));
            }
            p.setPen(pen);
            break;
        }
        case LineIcon::Chevron:
            p.drawPolyline(QPolygonF({{9, 5.5}, {15.5, 12}, {9, 18.5}}));
            break;
        case LineIcon::Fingerprint:
            for (int i = 0; i < 4; ++i) {
                // Four ridges about the centre (12, 12.5), with radii 2.2, 4.8, 7.4 and 10. Each
                // runs clockwise over the top, and the outer ones turn less: the innermost spans
                // 220° from 200°, the outermost 184° from 185°.
                const qreal r = 2.2 + i * 2.6;
                p.drawArc(QRectF(12 - r, 12.5 - r, 2 * r, 2 * r), (200 - i * 5) * 16,
                          -(220 - i * 12) * 16);
            }
            p.drawLine(QPointF(12, 12.5), QPointF(12, 19));
            break;
        case LineIcon::Lock:
            p.drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
            // The shackle is the upper half of an ellipse whose middle is at y = 9.5; the two
            // short lines below carry its ends down to the body at y = 10.5.
            p.drawArc(QRectF(8, 4, 8, 11), 0, 180 * 16);
            p.drawLine(QPointF(8, 9.5), QPointF(8, 10.5));
            p.drawLine(QPointF(16, 9.5), QPointF(16, 10.5));
            p.drawLine(QPointF(12, 14.5), QPointF(12, 16.5));
            break;
        case LineIcon::Eye:
        case LineIcon::EyeOff: {
            QPainterPath eye;
            // Two curves share their end points at the eye's corners. A quadratic curve goes only
            // halfway to its control point, so the lids reach y = 7.25 and y = 16.75, not 2.5 and
            // 21.5.
            eye.moveTo(2.5, 12);
            eye.quadTo(12, 2.5, 21.5, 12);
            eye.quadTo(12, 21.5, 2.5, 12);
            p.drawPath(eye);
            p.drawEllipse(QPointF(12, 12), 3, 3);
            if (icon == LineIcon::EyeOff) {
                p.drawLine(QPointF(4, 4), QPointF(20, 20));
            }
            break;
        }
        case LineIcon::Globe:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawEllipse(QRectF(8, 3, 8, 18));
            p.drawLine(QPointF(3, 12), QPointF(21, 12));
            p.drawLine(QPointF(4.5, 7.5), QPointF(19.5, 7.5));
            p.drawLine(QPointF(4.5, 16.5), QPointF(19.5, 16.5));
            break;
        case LineIcon::SignIn:
            p.drawPolyline(QPolygonF({{14, 4}, {19, 4}, {19, 20}, {14, 20}}));
            p.drawLine(QPointF(3.5, 12), QPointF(14.5, 12));
            p.drawPolyline(QPolygonF({{10.5, 8}, {14.5, 12}, {10.5, 16}}));
            break;
        case LineIcon::Download:
            p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
            p.drawPolyline(QPolygonF({{7, 10}, {12, 15}, {17, 10}}));
            p.drawPolyline(QPolygonF({{4, 15.5}, {4, 20}, {20, 20}, {20, 15.5}}));
            break;
        case LineIcon::Back:
            p.drawLine(QPointF(4.5, 12), QPointF(20, 12));
            p.drawPolyline(QPolygonF({{11, 5.5}, {4.5, 12}, {11, 18.5}}));
            break;
        case LineIcon::ContactPage:
            p.drawRoundedRect(QRectF(4.5, 3, 15, 18), 2, 2);
            p.drawEllipse(QPointF(12, 10), 2.6, 2.6);
            p.drawArc(QRectF(7, 14, 10, 7), 0, 180 * 16);
            break;
        case LineIcon::Refresh: {
            QPainterPath arc;
            // arcMoveTo goes to the arc's start without a stroke; arcTo alone would first draw a
            // line to it from the path's current point. Path arcs take whole degrees, unlike
            // drawArc: 300° from 60°, leaving the upper right open beside the arrowhead.
            arc.arcMoveTo(QRectF(5, 5, 14, 14), 60);
            arc.arcTo(QRectF(5, 5, 14, 14), 60, 300);
            p.drawPath(arc);
            p.drawPolyline(QPolygonF({{15, 3}, {15.5, 6.5}, {12, 7.5}}));
            break;
        }
        case LineIcon::Arrow:
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            p.drawPolyline(QPolygonF({{14, 6}, {20, 12}, {14, 18}}));
            break;
        case LineIcon::PaperClip: {
            QPainterPath clip;
            clip.moveTo(16, 7);
            clip.lineTo(16, 17);
            // Each arc begins where the line before it ends, or arcTo would add a joining stroke.
            // This one leads from (16, 17) round the bottom to (8, 17); the next leads from (8, 5)
            // over the top to (13, 5).
            clip.arcTo(QRectF(8, 13, 8, 8), 0, -180);
            clip.lineTo(8, 5);
            clip.arcTo(QRectF(8, 1.5, 5, 7), 180, -180);
            clip.lineTo(13, 16);
            p.drawPath(clip);
            break;
        }
        case LineIcon::OpenInNew:
            p.drawPolyline(QPolygonF({{11, 4}, {4, 4}, {4, 20}, {20, 20}, {20, 13}}));
            p.drawLine(QPointF(11, 13), QPointF(20, 4));
            p.drawPolyline(QPolygonF({{14, 4}, {20, 4}, {20, 10}}));
            break;
        case LineIcon::Close:
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
        case LineIcon::CheckBox:
            p.drawRoundedRect(QRectF(5, 5, 14, 14), 2, 2);
            break;
        case LineIcon::Edit:
            p.drawPolygon(QPolygonF({{4, 20}, {5, 15}, {15, 5}, {19, 9}, {9, 19}}));
            p.drawLine(QPointF(13, 7), QPointF(17, 11));
            break;
        case LineIcon::Delete:
            p.drawLine(QPointF(4, 6), QPointF(20, 6));
            p.drawPolyline(QPolygonF({{9, 6}, {9, 3.5}, {15, 3.5}, {15, 6}}));
            p.drawPolyline(QPolygonF({{6, 6}, {7, 20.5}, {17, 20.5}, {18, 6}}));
            p.drawLine(QPointF(10, 10), QPointF(10, 17));
            p.drawLine(QPointF(14, 10), QPointF(14, 17));
            break;
        case LineIcon::CloudOff: {
            QPainterPath cloud;
            cloud.moveTo(7, 18);
            // Three clockwise arcs make the left, top and right of the cloud. Their ends do not
            // quite meet, and arcTo bridges the gaps with short straight lines; closeSubpath then
            // draws the flat base back to (7, 18).
            cloud.arcTo(QRectF(2, 10, 8, 8), 270, -180);
            cloud.arcTo(QRectF(6, 5, 11, 11), 160, -150);
            cloud.arcTo(QRectF(15, 10, 8, 8), 90, -180);
            cloud.closeSubpath();
            p.drawPath(cloud);
            p.drawLine(QPointF(3, 3), QPointF(21, 21));
            break;
        }
        case LineIcon::Bell: {
            QPainterPath bell;
            bell.moveTo(5, 17);
            bell.lineTo(6.5, 15);
            bell.lineTo(6.5, 10.5);
            // The dome runs from (6.5, 10) over the top to (17.5, 10), the x of both sides. Its
            // highest point, y = 4.5, is where the short line of the knob ends.
            bell.arcTo(QRectF(6.5, 4.5, 11, 11), 180, -180);
            bell.lineTo(17.5, 15);
            bell.lineTo(19, 17);
            bell.closeSubpath();
            p.drawPath(bell);
            // Starting at 180° and turning anticlockwise gives the lower half of the ellipse, the
            // clapper hanging below the rim.
            p.drawArc(QRectF(10, 17.5, 4, 3.5), 180 * 16, 180 * 16);
            p.drawLine(QPointF(12, 3), QPointF(12, 4.5));
            break;
        }
        case LineIcon::Copy:
            p.drawRoundedRect(QRectF(8.5, 8.5, 12, 12), 2, 2);
            // The sheet behind is an open line that stops short of the front sheet, so that no
            // stroke of it shows through the unfilled front.
            p.drawPolyline(QPolygonF({{15.5, 5.5},
                                      {15.5, 4.5},
                                      {14, 3.5},
                                      {5, 3.5},
                                      {3.5, 5},
                                      {3.5, 14},
                                      {4.5, 15.5},
                                      {5.5, 15.5}}));
            break;
        case LineIcon::ThumbUp:
            thumb(p);
            break;
        case LineIcon::ThumbDown:
            // Mirrors the grid top to bottom: y becomes 24 - y, so the cuff at 10 to 20 lands at 4
            // to 14. The move must come before the scale. The painter keeps this transform, so
            // whatever were drawn after it would be upside down too.
            p.translate(0, 24);
            p.scale(1, -1);
            thumb(p);
            break;
        case LineIcon::Send: {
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
        case LineIcon::Stop:
            p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
            p.drawRoundedRect(QRectF(9, 9, 6, 6), 1, 1);
            break;
    }
}

// Has the plain signature that drawnIcon is given, with the icon as an int; the cast undoes the
// one in lineIcon.
void drawLineIcon(QPainter& p, int icon) {
    draw(p, static_cast<LineIcon>(icon));
}

}  // namespace

QIcon lineIcon(LineIcon icon, const QColor& colour) {
    return drawnIcon(drawLineIcon, "line", static_cast<int>(icon), colour);
}

}  // namespace carvela
