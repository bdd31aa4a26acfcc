#pragma once

#include <QColor>
#include <QIcon>

class QPainter;

namespace carvela {

// Draws one icon on a 24 × 24 grid with the pen already set.
using IconDrawing = void (*)(QPainter& painter, int icon);

// An icon drawn in code at the size it is shown, the first time it is shown
// at that size; later requests for that icon, colour and size, from any
// widget, take the drawing from the shared pixmap cache.
QIcon drawnIcon(IconDrawing drawing, const char* family, int icon, const QColor& colour);

}  // namespace carvela
