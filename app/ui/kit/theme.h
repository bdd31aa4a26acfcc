#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;
class QPainter;
class QRectF;
class QWidget;

namespace carvela {

// The app's light theme: teal seed, dark-blue primary, white surfaces.
struct Theme {
    QColor seed{0x07, 0x8B, 0x8D};
    QColor primary{0x12, 0x3F, 0x66};
    QColor secondary{0x07, 0x8B, 0x8D};
    QColor surface{0xFF, 0xFF, 0xFF};
    QColor page{0xF1, 0xF6, 0xF9};
    QColor fieldBorder{0xC8, 0xD9, 0xE5};
    QColor fieldLabel{0x60, 0x78, 0x8E};
    QColor divider{0xDC, 0xE7, 0xEF};     // lines between parts of a page
    QColor hover{0xE8, 0xF1, 0xF6};       // a control under the pointer
    QColor error{0xC6, 0x28, 0x28};       // messages of a failure, invalid inputs
    QColor userBubble{0xE3, 0xF0, 0xFB};  // the user's side of a conversation
    QColor text{0x1B, 0x26, 0x33};
    QColor disabledText{0x9A, 0xAA, 0xB8};
    QColor disabledFill{0x9A, 0xAF, 0xC2};
    QColor subtle{0xF7, 0xFA, 0xFC};
    QColor disabledBorder{0xDD, 0xE6, 0xEE};
    QColor onDisabled{0xEE, 0xF3, 0xF7};
    QColor pressed{0x1A, 0x52, 0x85};
    QColor toast{0x32, 0x32, 0x32};
    QColor mutedLine{0x9F, 0xB9, 0xD0};
    QColor track{0xE3, 0xEC, 0xF2};
    QColor selection{0xE6, 0xEE, 0xF4};
    QColor tint{0xDF, 0xF1, 0xF1};
    QColor line{0xD6, 0xE4, 0xEF};
    QColor menuTeal{0x08, 0x7E, 0x9A};  // the selected entry of a menu
    // The ring round the control that has the keyboard: dark enough on white
    // and page surfaces, and a light one on the dark side menu.
    QColor focus{0x1A, 0x73, 0xE8};
    QColor focusOnDark{0xFF, 0xC8, 0x4A};
    // The request screens: result boxes, the confirm button, tables and cards.
    QColor success{0xE8, 0xF7, 0xF2};
    QColor notice{0xFF, 0xF2, 0xD8};
    QColor confirm{0x06, 0x98, 0x65};
    QColor tableHeading{0xED, 0xF5, 0xFA};
    QColor alternateRow{0xF1, 0xF6, 0xF9};
    QColor cardBorder{0xCA, 0xDB, 0xE5};
    QColor muted{0x6B, 0x7A, 0x88};
    int radius = 8;
    int buttonHeight = 44;

    QPalette palette;
    QString styleSheet;
};

// Built once at first use.
const Theme& transportTheme();

// A style sheet with the theme's colours put in for "@name" (for example
// "color: @primary;"): screens name colours, the theme holds them.
QString themed(QString styleSheet);

// The theme's colour of a name ("primary"); invalid for an unknown name.
QColor themeColour(const QString& name);

// Draws the keyboard focus ring inside `area` of a painted control.
void paintFocusRing(QPainter& painter, const QRectF& area, qreal radius, bool onDark = false);

// Puts the theme on the whole application (style, palette, style sheet).
void applyTheme(QApplication& application);

// True only for small iOS screens; always false on the desktop.
bool compactIos(const QWidget* context);

}  // namespace carvela
