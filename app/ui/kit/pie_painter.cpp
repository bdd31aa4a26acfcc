/*
 * Turns a list of values into a doughnut and paints it in a fixed square. sectors() scales the
 * values to one full turn, and paint() fills a wedge for each positive sector, then covers their
 * middle with a disc that carries the centre text. PieRing is the widget around it: it keeps one
 * painter, replaces it whole when the data changes, and lends it a QPainter and its own font.
 */
#include "ui/kit/pie_painter.h"
#include "ui/kit/theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <numbers>

namespace carvela {

PiePainter::PiePainter(QList<double> values, QString centre)
    : m_values(std::move(values)), m_centre(std::move(centre)) {}

QColor PiePainter::colour(qsizetype index) {
    const QList<QColor>& slices = transportTheme().slices;
    return slices.at(index % slices.size());
}

double PiePainter::total() const {
    double sum = 0;
    for (double value : m_values) {
        sum += value;
    }
    return sum;
}

QList<PiePainter::Sector> PiePainter::sectors() const {
    const double sum = total();
    QList<Sector> result;
    // Written as a negation so that a NaN total, which fails every comparison, also gives no
    // sectors.
    if (!(sum > 0)) {
        return result;
    }
    double start = -std::numbers::pi / 2;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        // Values 1, 1 and 2 sum to 4 and sweep pi/2, pi/2 and pi, starting at -pi/2, 0 and pi/2.
        const double sweep = m_values.at(i) * 2 * std::numbers::pi / sum;
        result.append({start, sweep, colour(i)});
        start += sweep;
    }
    return result;
}

void PiePainter::paint(QPainter& painter, const QFont& font) const {
    const QList<Sector> parts = sectors();
    if (parts.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF square(0, 0, kSize, kSize);
    const double toDegrees = 180 / std::numbers::pi;
    for (const auto& part : parts) {
        // Skipped here and not in sectors(), so that the slices after a zero keep the colour of
        // their index.
        if (part.sweep <= 0) {
            continue;
        }
        // Qt counts angles anticlockwise with y up: screen angle a is Qt's -a.
        QPainterPath path(square.center());
        // The path begins at the centre, so arcTo() first draws a radius out to the arc and
        // closeSubpath() draws the other one back. The first sector starts at Qt's 90 degrees, the
        // top, and its negative sweep runs clockwise.
        path.arcTo(square, -part.start * toDegrees, -part.sweep * toDegrees);
        path.closeSubpath();
        painter.fillPath(path, part.colour);
    }
    const QRectF hole((kSize - kHole) / 2.0, (kSize - kHole) / 2.0, kHole, kHole);
    painter.setBrush(transportTheme().surface);
    painter.drawEllipse(hole);
    QFont bold = font;
    bold.setBold(true);
    // A long total (a weight with its unit, which never breaks) is made
    // smaller to fit the hole rather than cut at its edges.
    const qreal room = kHole - 10;
    // Measured as a single line, although drawText() may wrap at spaces. With 84 of room, a text
    // 105 wide gives a scale of 0.8, so 10 points become 8.
    const qreal width = QFontMetricsF(bold).horizontalAdvance(m_centre);
    if (width > room) {
        const qreal scale = room / width;
        // A QFont is sized in points or in pixels and reports -1 for the other, so the unit in use
        // is the one scaled.
        if (bold.pointSizeF() > 0) {
            bold.setPointSizeF(std::max(6.0, bold.pointSizeF() * scale));
        } else if (bold.pixelSize() > 0) {
            bold.setPixelSize(std::max(8, int(bold.pixelSize() * scale)));
        }
    }
    painter.setFont(bold);
    painter.setPen(transportTheme().primary);
    painter.drawText(hole, Qt::AlignCenter | Qt::TextWordWrap, m_centre);
    painter.restore();
}

PieRing::PieRing(QWidget* parent) : QWidget(parent) {
    setFixedSize(PiePainter::kSize, PiePainter::kSize);
}

void PieRing::setPainter(PiePainter painter) {
    // The centre follows the language too, so a new text also repaints.
    const bool repaint = painter.shouldRepaint(m_painter) || painter.centre() != m_painter.centre();
    // Stored even when nothing is repainted; the comparison has to come first, since the move
    // empties the argument.
    m_painter = std::move(painter);
    if (repaint) {
        update();
    }
}

void PieRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_painter.paint(painter, font());
}

}  // namespace carvela
