/*
 * Builds line icons in a given colour from strokes on a small grid. transportIcon() prepares a
 * transparent pixmap and a pen for each of two scales, and draw() adds the strokes with that pen,
 * unaware of the scale. The icon then holds both pixmaps for Qt to choose from.
 */
#include "ui/kit/transport_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace carvela {

namespace {

// Uses the painter's pen as set by the caller and sets no brush, so closed shapes stay hollow. A
// value without a case would leave the pixmap transparent.
void draw(QPainter& p, TransportIcon icon) {
    // Drawn on a 24 x 24 grid.
    switch (icon) {
        case TransportIcon::Back:
            p.drawLine(QPointF(19, 12), QPointF(5, 12));
            p.drawPolyline(QPolygonF({{11, 6}, {5, 12}, {11, 18}}));
            break;
        case TransportIcon::Refresh: {
            QPainterPath arc;
            // arcTo() joins the current point to the arc with a straight line; moving to the arc's
            // start first avoids one. Angles run anticlockwise from three o'clock, so 300 degrees
            // from 60 leave the gap at the upper right, where the arrowhead goes.
            arc.arcMoveTo(QRectF(5, 5, 14, 14), 60);
            arc.arcTo(QRectF(5, 5, 14, 14), 60, 300);
            p.drawPath(arc);
            p.drawPolyline(QPolygonF({{15, 3}, {15.5, 6.5}, {12, 7.5}}));
            break;
        }
        case TransportIcon::Search:
            p.drawEllipse(QRectF(4, 4, 12, 12));
            p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
            break;
        case TransportIcon::Eye: {
            QPainterPath eye;
            eye.moveTo(2, 12);
            // A quadratic curve goes only halfway to its control point: the lids peak at y = 7 and
            // y = 17, around a pupil of radius 3.
            eye.quadTo(12, 2, 22, 12);
            eye.quadTo(12, 22, 2, 12);
            p.drawPath(eye);
            p.drawEllipse(QPointF(12, 12), 3, 3);
            break;
        }
        case TransportIcon::Chevron:
            p.drawPolyline(QPolygonF({{9, 5}, {16, 12}, {9, 19}}));
            break;
        case TransportIcon::Calendar:
            p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
            p.drawLine(QPointF(3, 10), QPointF(21, 10));
            p.drawLine(QPointF(8, 3), QPointF(8, 7));
            p.drawLine(QPointF(16, 3), QPointF(16, 7));
            break;
        case TransportIcon::Arrow:
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            p.drawPolyline(QPolygonF({{14, 6}, {20, 12}, {14, 18}}));
            break;
        case TransportIcon::Receipt:
            p.drawPolyline(QPolygonF({{5, 21},
                                      {5, 3},
                                      {19, 3},
                                      {19, 21},
                                      {16.5, 19},
                                      {14, 21},
                                      {12, 19},
                                      {10, 21},
                                      {7.5, 19},
                                      {5, 21}}));
            p.drawLine(QPointF(8, 8), QPointF(16, 8));
            p.drawLine(QPointF(8, 12), QPointF(16, 12));
            break;
        case TransportIcon::PaperClip: {
            QPainterPath clip;
            clip.moveTo(16, 7);
            clip.lineTo(16, 17);
            // A negative sweep runs clockwise: this bend goes from (16, 17) under to (8, 17), and
            // the next one from (8, 5) over the top to (13, 5). Each starts where the line before
            // it ended.
            clip.arcTo(QRectF(8, 13, 8, 8), 0, -180);
            clip.lineTo(8, 5);
            clip.arcTo(QRectF(8, 1.5, 5, 7), 180, -180);
            clip.lineTo(13, 16);
            p.drawPath(clip);
            break;
        }
        case TransportIcon::OpenInNew:
            p.drawPolyline(QPolygonF({{11, 4}, {4, 4}, {4, 20}, {20, 20}, {20, 13}}));
            p.drawLine(QPointF(11, 13), QPointF(20, 4));
            p.drawPolyline(QPolygonF({{14, 4}, {20, 4}, {20, 10}}));
            break;
        case TransportIcon::Close:
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
        case TransportIcon::CheckBox:
            p.drawRoundedRect(QRectF(5, 5, 14, 14), 2, 2);
            break;
        case TransportIcon::Edit:
            p.drawPolygon(QPolygonF({{4, 20}, {5, 15}, {15, 5}, {19, 9}, {9, 19}}));
            p.drawLine(QPointF(13, 7), QPointF(17, 11));
            break;
        case TransportIcon::Delete:
            p.drawLine(QPointF(4, 6), QPointF(20, 6));
            p.drawPolyline(QPolygonF({{9, 6}, {9, 3.5}, {15, 3.5}, {15, 6}}));
            p.drawPolyline(QPolygonF({{6, 6}, {7, 20.5}, {17, 20.5}, {18, 6}}));
            p.drawLine(QPointF(10, 10), QPointF(10, 17));
            p.drawLine(QPointF(14, 10), QPointF(14, 17));
            break;
        case TransportIcon::CloudOff: {
            QPainterPath cloud;
            cloud.moveTo(7, 18);
            // Three clockwise arcs make the left, top and right bulges, with arcTo() adding the
            // short lines between them. The last ends at (19, 18), so closing the path draws the
            // flat base back to (7, 18).
            cloud.arcTo(QRectF(2, 10, 8, 8), 270, -180);
            cloud.arcTo(QRectF(6, 5, 11, 11), 160, -150);
            cloud.arcTo(QRectF(15, 10, 8, 8), 90, -180);
            cloud.closeSubpath();
            p.drawPath(cloud);
            p.drawLine(QPointF(3, 3), QPointF(21, 21));
            break;
        }
    }
}

}  // namespace

QIcon transportIcon(TransportIcon icon, const QColor& colour) {
    QIcon result;
    for (int scale : {1, 2}) {
        QPixmap pixmap(24 * scale, 24 * scale);
        // Set before the painter opens, so that it works in logical units: the pixmap of 48 pixels
        // is still a 24 x 24 grid, and the pen of 2 covers 4 pixels there.
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap's content is undefined until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        draw(painter, icon);
        // The painter has to let go of the pixmap before the icon takes its copy.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

}  // namespace carvela
