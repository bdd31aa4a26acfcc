/*
 * Draws icons in code, on demand. drawnIcon wraps a drawing function in an icon engine; when Qt
 * has it paint, paint goes through pixmap, which settles the colour, looks in the shared pixmap
 * cache and calls draw only on a miss. The colour is worked out at each request from the one given
 * and the look it was given in, so icons already made follow a change of theme.
 */
#include "ui/kit/drawn_icon.h"
#include "ui/kit/theme.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

namespace carvela {

namespace {

class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(IconDrawing drawing, const char* family, int icon, QColor colour)
        : m_drawing(drawing),
          m_family(family),
          m_icon(icon),
          m_colour(colour),
          m_look(currentLook()) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The pixmap is asked for in device pixels and then marked with the ratio, so it stays
        // sharp: a 22 × 22 rect at ratio 2 takes a 44 × 44 drawing.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        if (size.isEmpty()) {
            return QPixmap();
        }
        // Tinted from the theme: an icon made in one look is drawn in the
        // same colour name of the look in use. A selected entry lies on the
        // highlight, which may be the icon's own colour: there it takes the
        // colour of the highlighted text, as the entry's text does.
        const QColor colour =
            mode == QIcon::Selected ? transportTheme().onPrimary : followLook(m_colour, m_look);
        // The drawing function is not part of the key, so the family must tell apart drawings that
        // use the same icon numbers. The resolved colour is, so a colour changed by a new look
        // misses the old entries.
        const QString key = QStringLiteral("carvela-icon:%1:%2:%3:%4x%5:%6")
                                .arg(QLatin1String(m_family))
                                .arg(m_icon)
                                .arg(colour.rgba(), 0, 16)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(mode));
        QPixmap cached;
        if (QPixmapCache::find(key, &cached)) {
            return cached;
        }
        QPixmap drawn = draw(size, colour);
        if (mode == QIcon::Disabled) {
            // Greyed the way the style greys every other disabled icon.
            if (const QStyle* style = QApplication::style()) {
                QStyleOption option;
                drawn = style->generatedIconPixmap(mode, drawn, &option);
            }
        }
        QPixmapCache::insert(key, drawn);
        return drawn;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    // The constructor notes the look in use now, but m_colour belongs to the original's look, so
    // that one is copied over it.
    QIconEngine* clone() const override {
        auto* copy = new DrawnIconEngine(m_drawing, m_family, m_icon, m_colour);
        copy->m_look = m_look;
        return copy;
    }

    QString key() const override { return QStringLiteral("carvela-drawn"); }

private:
    QPixmap draw(QSize size, const QColor& colour) const {
        const int side = qMin(size.width(), size.height());
        QPixmap image(side, side);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // A side of 48 gives a factor of 2, and the 1.8 pen grows with it to 3.6 pixels.
        p.scale(side / 24.0, side / 24.0);
        p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        m_drawing(p, m_icon);
        return image;
    }

    IconDrawing m_drawing;
    // Held as a pointer, not copied: the text must outlive the icon and its clones.
    const char* m_family;
    int m_icon;
    QColor m_colour;
    Look m_look;
};

}  // namespace

QIcon drawnIcon(IconDrawing drawing, const char* family, int icon, const QColor& colour) {
    return QIcon(new DrawnIconEngine(drawing, family, icon, colour));
}

}  // namespace carvela
