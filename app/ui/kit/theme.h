#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;
class QIcon;
class QLabel;
class QPainter;
class QRectF;
class QWidget;

namespace carvela {

// The three looks of the app; high contrast is taken from the desktop.
enum class Look { Light, Dark, HighContrast };

// The app's theme of one look: teal seed, dark-blue primary, and surfaces
// white in the light look. Every colour a screen paints comes from here.
struct Theme {
    Look look = Look::Light;
    QColor seed{0x07, 0x8B, 0x8D};
    QColor primary{0x12, 0x3F, 0x66};
    QColor secondary{0x07, 0x7C, 0x7E};
    QColor surface{0xFF, 0xFF, 0xFF};
    QColor page{0xF1, 0xF6, 0xF9};
    QColor fieldBorder{0x7A, 0x90, 0xA4};
    QColor fieldLabel{0x5A, 0x71, 0x87};
    QColor divider{0xDC, 0xE7, 0xEF};     // lines between parts of a page
    QColor hover{0xE8, 0xF1, 0xF6};       // a control under the pointer
    QColor error{0xC6, 0x28, 0x28};       // messages of a failure, invalid inputs
    QColor userBubble{0xE3, 0xF0, 0xFB};  // the user's side of a conversation
    QColor text{0x1B, 0x26, 0x33};
    QColor disabledText{0x5F, 0x70, 0x80};
    QColor disabledFill{0x9A, 0xAF, 0xC2};
    QColor subtle{0xF7, 0xFA, 0xFC};
    QColor disabledBorder{0xDD, 0xE6, 0xEE};
    QColor onDisabled{0x1B, 0x26, 0x33};
    QColor pressed{0x1A, 0x52, 0x85};
    QColor toast{0x32, 0x32, 0x32};
    QColor onToast{0xFF, 0xFF, 0xFF};
    QColor mutedLine{0x9F, 0xB9, 0xD0};
    QColor track{0xE3, 0xEC, 0xF2};
    QColor selection{0xE6, 0xEE, 0xF4};
    QColor tint{0xDF, 0xF1, 0xF1};
    QColor line{0xD6, 0xE4, 0xEF};
    QColor menu{0x12, 0x3F, 0x66};       // the side menu
    QColor onMenu{0xFF, 0xFF, 0xFF};     // its entries
    QColor menuTeal{0x08, 0x7E, 0x9A};   // the selected entry of a menu
    QColor onPrimary{0xFF, 0xFF, 0xFF};  // text and icons on primary, teal or green
    QColor link{0x12, 0x3F, 0x66};
    // The ring round the control that has the keyboard: dark enough on white
    // and page surfaces, and a light one on the dark side menu.
    QColor focus{0x1A, 0x73, 0xE8};
    QColor focusOnDark{0xFF, 0xC8, 0x4A};
    // The request screens: result boxes, the confirm button, tables and cards.
    QColor success{0xE8, 0xF7, 0xF2};
    QColor notice{0xFF, 0xF2, 0xD8};
    QColor confirm{0x05, 0x7F, 0x55};
    QColor tableHeading{0xED, 0xF5, 0xFA};
    QColor tableHeadingStrong{0xC8, 0xD9, 0xE5};  // the statement's heading
    QColor alternateRow{0xF1, 0xF6, 0xF9};
    QColor cardBorder{0xCA, 0xDB, 0xE5};
    QColor muted{0x5F, 0x6E, 0x7C};
    // The slices of a chart, in order.
    QList<QColor> slices{{0x12, 0x3F, 0x66}, {0x16, 0x86, 0x5B}, {0xD9, 0x77, 0x06},
                         {0xC2, 0x41, 0x4B}, {0x6D, 0x5B, 0xD0}, {0x23, 0x81, 0x90}};
    int radius = 8;
    int buttonHeight = 44;

    bool dark() const { return look != Look::Light; }

    QPalette palette;
};

// The theme of the look in use; the object stays the same across a switch,
// so a reference to it always shows the current look.
const Theme& transportTheme();

// The theme of one look, as `transportTheme()` would be in it.
const Theme& themeOf(Look look);

// The look in use.
Look currentLook();

// A rich text's styles with the theme's colours put in for "@name" (for
// example "color: @primary;"): screens name colours, the theme holds them.
QString themed(QString styleSheet);

// The theme's colour of a name ("primary"); invalid for an unknown name.
QColor themeColour(const QString& name);
QColor themeColour(const Theme& theme, const QString& name);

// The name under which `colour` is kept in the theme of `look` (empty when
// none): a colour chosen in one look is found again in another.
QString themeColourName(Look look, const QColor& colour);

// The colour that `colour`, taken from the theme of `look`, has in the look
// in use (itself when the theme does not hold it): what painted controls keep
// to follow a switch of look.
QColor followLook(const QColor& colour, Look look);

// Draws the keyboard focus ring inside `area` of a painted control.
void paintFocusRing(QPainter& painter, const QRectF& area, qreal radius, bool onDark = false);

// Puts the theme of `look` on the whole application (style, palette, the
// small application sheet). Called again, it switches the look in place:
// every widget is drawn again in the new colours and keeps its state.
void applyTheme(QApplication& application, Look look = Look::Light);

// What a widget is painted with, kept as the theme's colour names so that a
// switch of look paints it again: its text, its background, a card round it.
void paintText(QWidget* widget, const char* colour);
void paintFill(QWidget* widget, const char* colour);
struct CardLook {
    const char* fill = "surface";
    const char* border = "divider";  // nullptr: no border
    int radius = 12;
};
void paintCard(QWidget* frame, CardLook look = {});

// Shows `icon` on the label at `side` pixels, drawn again after a switch of look.
void paintIcon(QLabel* label, const QIcon& icon, int side);

// Sets the widget's font size in pixels (0 keeps it) and its weight.
void setPixelFont(QWidget* widget, int pixels, int weight = 400, bool italic = false);

// True only for small iOS screens; always false on the desktop.
bool compactIos(const QWidget* context);

}  // namespace carvela
