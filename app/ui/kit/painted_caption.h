#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

namespace carvela {

// A control that paints its own caption (a menu entry, an item of the bottom
// bar) says where and in which font, so that it elides in one place and a
// caption that does not fit can be found like a label's.
class PaintedCaption {
public:
    virtual ~PaintedCaption() = default;
    virtual QString caption() const = 0;
    virtual QFont captionFont() const = 0;
    // The room the caption has, in the control's coordinates, and how it is
    // laid out there (Qt::AlignmentFlag and Qt::TextFlag values).
    virtual QRectF captionRect() const = 0;
    virtual int captionFlags() const { return Qt::AlignLeft | Qt::AlignVCenter; }
};

}  // namespace carvela
