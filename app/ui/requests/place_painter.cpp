/*
 * Draws one line of a place, a flag or country code in a fixed box and then the text in what is
 * left, and hands back the painter as it came.
 */
#include "ui/requests/place_painter.h"

#include "ui/kit/country_label.h"
#include "ui/kit/cut_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace carvela {

int PlacePainter::paint(QPainter& painter, const QRect& line, const QString& country,
                        const QString& text, const QFont& font, const QColor& colour) {
    int x = line.left();
    painter.save();
    painter.setPen(colour);
    const QString code = country.trimmed();
    if (!code.isEmpty()) {
        // Drawn for the device's pixels, so that a scaled screen shows it sharp.
        const QPixmap flag = CountryLabel::flagPixmap(
            code, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
        const QRect box(x, line.center().y() - kFlagHeight / 2, kFlagWidth, kFlagHeight);
        if (!flag.isNull()) {
            painter.drawPixmap(box, flag);
        } else {
            // Without a flag picture the code stands in the same box, so the text starts at the
            // same x either way.
            QFont small = font;
            small.setPointSizeF(font.pointSizeF() * 0.75);
            painter.setFont(small);
            painter.drawText(box, Qt::AlignCenter, code.toUpper().left(3));
        }
        x += kFlagWidth + 6;
    }
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRect rest(x, line.top(), qMax(0, line.right() - x), line.height());
    painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                     elidedText(metrics, text, rest.width()));
    painter.restore();
    return qMin(line.width(), x - line.left() + metrics.horizontalAdvance(text));
}

}  // namespace carvela
