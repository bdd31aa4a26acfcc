#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace carvela {

// Draws places inside item views the way CountryLabel shows them: the
// country's flag (or its code in small type), then the text. Texts are
// drawn as plain text.
class PlacePainter {
public:
    static constexpr int kFlagWidth = 20;
    static constexpr int kFlagHeight = 14;

    // Returns the width used.
    static int paint(QPainter& painter, const QRect& line, const QString& country,
                     const QString& text, const QFont& font, const QColor& colour);
};

}  // namespace carvela
