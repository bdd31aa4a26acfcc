/*
 * Keeps the one theme in use, builds the theme of each look and turns colour names into colours.
 * makeTheme() starts from the light defaults in Theme, lets dark() or highContrast() override them
 * and derives the palette last. applyTheme() copies a finished theme into the object behind
 * transportTheme(), then has the widgets painted again. Names are the link between looks: the
 * paint helpers store them as widget properties, and followLook() goes from a colour to its name
 * and back to a colour. Everything here works on shared state without locks, so it belongs to the
 * GUI thread.
 */
#include "ui/kit/theme.h"
#include "ui/kit/look_style.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QWidget>

namespace carvela {

namespace {

// Overrides the light defaults already in `t`. A colour left out here would keep its light value
// in the dark look, so a new colour in Theme needs a line here as well. The radius and button
// height are shared by all looks.
void dark(Theme& t) {
    t.seed = QColor(0x2F, 0xB5, 0xB7);
    t.primary = QColor(0x9C, 0xCB, 0xF2);
    t.secondary = QColor(0x4F, 0xC3, 0xC5);
    t.surface = QColor(0x1A, 0x24, 0x2F);
    t.page = QColor(0x11, 0x19, 0x22);
    t.fieldBorder = QColor(0x6E, 0x84, 0x98);
    t.fieldLabel = QColor(0xA9, 0xBA, 0xCA);
    t.divider = QColor(0x2F, 0x3E, 0x4C);
    t.hover = QColor(0x25, 0x34, 0x43);
    t.error = QColor(0xFF, 0x8A, 0x80);
    t.userBubble = QColor(0x1F, 0x3A, 0x55);
    t.text = QColor(0xE6, 0xED, 0xF3);
    t.disabledText = QColor(0x8D, 0x9C, 0xAB);
    t.disabledFill = QColor(0x3A, 0x4A, 0x59);
    t.subtle = QColor(0x1F, 0x2A, 0x36);
    t.disabledBorder = QColor(0x33, 0x42, 0x50);
    t.onDisabled = QColor(0xD0, 0xDA, 0xE3);
    t.pressed = QColor(0x7F, 0xB6, 0xE6);
    t.toast = QColor(0xE6, 0xED, 0xF3);
    t.onToast = QColor(0x11, 0x19, 0x22);
    t.mutedLine = QColor(0x80, 0x96, 0xAA);
    t.track = QColor(0x2A, 0x38, 0x46);
    t.selection = QColor(0x24, 0x3A, 0x50);
    t.tint = QColor(0x17, 0x3B, 0x3D);
    t.line = QColor(0x34, 0x45, 0x55);
    t.menu = QColor(0x0B, 0x13, 0x1B);
    t.onMenu = QColor(0xE6, 0xED, 0xF3);
    t.menuTeal = QColor(0x08, 0x6E, 0x87);
    t.onPrimary = QColor(0x0B, 0x16, 0x22);
    t.link = QColor(0x9C, 0xCB, 0xF2);
    t.focus = QColor(0x7A, 0xB8, 0xFF);
    t.focusOnDark = QColor(0xFF, 0xC8, 0x4A);
    t.success = QColor(0x15, 0x3A, 0x2E);
    t.notice = QColor(0x3D, 0x31, 0x16);
    t.confirm = QColor(0x4C, 0xC9, 0x94);
    t.tableHeading = QColor(0x22, 0x30, 0x3E);
    t.tableHeadingStrong = QColor(0x2C, 0x3D, 0x4E);
    t.alternateRow = QColor(0x1F, 0x2A, 0x36);
    t.cardBorder = QColor(0x34, 0x45, 0x55);
    t.muted = QColor(0xA0, 0xAE, 0xBB);
    t.slices = {{0x7F, 0xB6, 0xE6}, {0x4C, 0xC9, 0x94}, {0xF2, 0xA6, 0x3C},
                {0xF0, 0x7A, 0x83}, {0xA8, 0x9B, 0xF2}, {0x4F, 0xC3, 0xC5}};
}

// Black and white with strong accents: every text pair at 7:1 or more.
void highContrast(Theme& t) {
    // Starting from dark means that a colour not set below falls back to its dark value, not to
    // the light one.
    dark(t);
    t.seed = QColor(0x5F, 0xF5, 0xF0);
    t.primary = QColor(0xB8, 0xE0, 0xFF);
    t.secondary = QColor(0x7F, 0xFF, 0xE6);
    t.surface = QColor(0x00, 0x00, 0x00);
    t.page = QColor(0x00, 0x00, 0x00);
    t.fieldBorder = QColor(0xFF, 0xFF, 0xFF);
    t.fieldLabel = QColor(0xE0, 0xE0, 0xE0);
    t.divider = QColor(0xB0, 0xB0, 0xB0);
    t.hover = QColor(0x1F, 0x2F, 0x3F);
    t.error = QColor(0xFF, 0xA8, 0xA8);
    t.userBubble = QColor(0x0A, 0x1F, 0x33);
    t.text = QColor(0xFF, 0xFF, 0xFF);
    t.disabledText = QColor(0xB8, 0xB8, 0xB8);
    t.disabledFill = QColor(0x40, 0x40, 0x40);
    t.subtle = QColor(0x12, 0x12, 0x12);
    t.disabledBorder = QColor(0x80, 0x80, 0x80);
    t.onDisabled = QColor(0xFF, 0xFF, 0xFF);
    t.pressed = QColor(0x8F, 0xCF, 0xFF);
    t.toast = QColor(0xFF, 0xFF, 0xFF);
    t.onToast = QColor(0x00, 0x00, 0x00);
    t.mutedLine = QColor(0xB0, 0xB0, 0xB0);
    t.track = QColor(0x30, 0x30, 0x30);
    t.selection = QColor(0x00, 0x3A, 0x66);
    t.tint = QColor(0x00, 0x33, 0x33);
    t.line = QColor(0xB0, 0xB0, 0xB0);
    t.menu = QColor(0x00, 0x00, 0x00);
    t.onMenu = QColor(0xFF, 0xFF, 0xFF);
    t.menuTeal = QColor(0x00, 0x4D, 0x5C);
    t.onPrimary = QColor(0x00, 0x00, 0x00);
    t.link = QColor(0xFF, 0xE0, 0x66);
    t.focus = QColor(0xFF, 0xD4, 0x00);
    t.focusOnDark = QColor(0xFF, 0xD4, 0x00);
    t.success = QColor(0x00, 0x2E, 0x1A);
    t.notice = QColor(0x33, 0x26, 0x00);
    t.confirm = QColor(0x66, 0xF0, 0xB0);
    t.tableHeading = QColor(0x1A, 0x1A, 0x1A);
    t.tableHeadingStrong = QColor(0x26, 0x26, 0x26);
    t.alternateRow = QColor(0x12, 0x12, 0x12);
    t.cardBorder = QColor(0xB0, 0xB0, 0xB0);
    t.muted = QColor(0xD0, 0xD0, 0xD0);
    t.slices = {{0xB8, 0xE0, 0xFF}, {0x66, 0xF0, 0xB0}, {0xFF, 0xC8, 0x4A},
                {0xFF, 0xA8, 0xA8}, {0xD0, 0xC4, 0xFF}, {0x7F, 0xFF, 0xE6}};
}

// Maps the theme's colours to Qt's palette roles, for widgets that draw from the palette and not
// from a colour name. The theme's look must be set before the call, since dark() reads it.
QPalette paletteOf(const Theme& theme) {
    QPalette p;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The disabled group differs only in its three text roles; the other roles get the same
        // colour in each group.
        const bool off = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, theme.page);
        p.setColor(group, QPalette::Base, theme.surface);
        p.setColor(group, QPalette::AlternateBase, theme.alternateRow);
        p.setColor(group, QPalette::Button, theme.surface);
        p.setColor(group, QPalette::ButtonText, off ? theme.disabledText : theme.primary);
        p.setColor(group, QPalette::Text, off ? theme.disabledText : theme.text);
        p.setColor(group, QPalette::WindowText, off ? theme.disabledText : theme.text);
        p.setColor(group, QPalette::BrightText, theme.onPrimary);
        p.setColor(group, QPalette::PlaceholderText, theme.fieldLabel);
        p.setColor(group, QPalette::Highlight, theme.secondary);
        p.setColor(group, QPalette::HighlightedText, theme.onPrimary);
        p.setColor(group, QPalette::Link, theme.link);
        p.setColor(group, QPalette::LinkVisited, theme.link);
        // The tool tip's text is onToast, white in the light look and near black or black in the
        // other two. The base has to contrast with it: dark blue primary in light, the pale toast
        // otherwise.
        p.setColor(group, QPalette::ToolTipBase, theme.dark() ? theme.toast : theme.primary);
        p.setColor(group, QPalette::ToolTipText, theme.onToast);
        p.setColor(group, QPalette::Light, theme.surface);
        p.setColor(group, QPalette::Midlight, theme.line);
        p.setColor(group, QPalette::Mid, theme.fieldBorder);
        p.setColor(group, QPalette::Dark, theme.fieldBorder);
        p.setColor(group, QPalette::Shadow, theme.divider);
    }
    return p;
}

Theme makeTheme(Look look) {
    Theme theme;
    theme.look = look;
    if (look == Look::Dark) {
        dark(theme);
    } else if (look == Look::HighContrast) {
        highContrast(theme);
    }
    // Last, because the palette is computed from the colours and the look set above; built
    // earlier, it would hold the light colours.
    theme.palette = paletteOf(theme);
    return theme;
}

// The theme in use, made on the first call and light until applyTheme() assigns another. It is the
// only way to change what transportTheme() returns.
Theme& current() {
    static Theme theme = makeTheme(Look::Light);
    return theme;
}

using Member = QColor Theme::*;

// The names that themeColour() and "@name" in themed() understand. Order matters for the search by
// value: in the light look primary, link and menu are all 12 3F 66, and themeColourName() answers
// "primary" because it comes first. Names may hold letters only, or themed() would not match them
// whole. The chart slices are a list, not a single colour, and have no name here.
const QList<QPair<QLatin1String, Member>>& members() {
    static const QList<QPair<QLatin1String, Member>> colours{
        {QLatin1String("primary"), &Theme::primary},
        {QLatin1String("text"), &Theme::text},
        {QLatin1String("surface"), &Theme::surface},
        {QLatin1String("page"), &Theme::page},
        {QLatin1String("secondary"), &Theme::secondary},
        {QLatin1String("fieldLabel"), &Theme::fieldLabel},
        {QLatin1String("fieldBorder"), &Theme::fieldBorder},
        {QLatin1String("onPrimary"), &Theme::onPrimary},
        {QLatin1String("muted"), &Theme::muted},
        {QLatin1String("error"), &Theme::error},
        {QLatin1String("link"), &Theme::link},
        {QLatin1String("menu"), &Theme::menu},
        {QLatin1String("onMenu"), &Theme::onMenu},
        {QLatin1String("menuTeal"), &Theme::menuTeal},
        {QLatin1String("disabledBorder"), &Theme::disabledBorder},
        {QLatin1String("disabledFill"), &Theme::disabledFill},
        {QLatin1String("disabledText"), &Theme::disabledText},
        {QLatin1String("divider"), &Theme::divider},
        {QLatin1String("focus"), &Theme::focus},
        {QLatin1String("focusOnDark"), &Theme::focusOnDark},
        {QLatin1String("hover"), &Theme::hover},
        {QLatin1String("line"), &Theme::line},
        {QLatin1String("mutedLine"), &Theme::mutedLine},
        {QLatin1String("success"), &Theme::success},
        {QLatin1String("notice"), &Theme::notice},
        {QLatin1String("confirm"), &Theme::confirm},
        {QLatin1String("tableHeading"), &Theme::tableHeading},
        {QLatin1String("tableHeadingStrong"), &Theme::tableHeadingStrong},
        {QLatin1String("alternateRow"), &Theme::alternateRow},
        {QLatin1String("cardBorder"), &Theme::cardBorder},
        {QLatin1String("userBubble"), &Theme::userBubble},
        {QLatin1String("onDisabled"), &Theme::onDisabled},
        {QLatin1String("pressed"), &Theme::pressed},
        {QLatin1String("seed"), &Theme::seed},
        {QLatin1String("selection"), &Theme::selection},
        {QLatin1String("subtle"), &Theme::subtle},
        {QLatin1String("tint"), &Theme::tint},
        {QLatin1String("toast"), &Theme::toast},
        {QLatin1String("onToast"), &Theme::onToast},
        {QLatin1String("track"), &Theme::track}};
    return colours;
}

}  // namespace

const Theme& transportTheme() {
    return current();
}

// The three themes are built once and never change, unlike current(). That lets a colour from an
// earlier look still be looked up after a switch.
const Theme& themeOf(Look look) {
    static const Theme light = makeTheme(Look::Light);
    static const Theme dark = makeTheme(Look::Dark);
    static const Theme contrast = makeTheme(Look::HighContrast);
    switch (look) {
        case Look::Dark:
            return dark;
        case Look::HighContrast:
            return contrast;
        case Look::Light:
            break;
    }
    return light;
}

Look currentLook() {
    return current().look;
}

void applyTheme(QApplication& application, Look look) {
    // Must be read before the assignment below, after which the two looks would always be equal
    // and no widget would be painted again.
    const bool switching = current().look != look;
    // Copies into the existing object instead of replacing it, so references from transportTheme()
    // stay valid and show the new colours.
    current() = themeOf(look);
    // Installed once; a later call finds the LookStyle in place and keeps it. The application
    // takes ownership of the new style.
    if (!qobject_cast<LookStyle*>(application.style())) {
        application.setStyle(new LookStyle);
    }
    application.setPalette(current().palette);
    if (switching) {
        // Widgets keep their own colours by name: paint each again from the
        // new theme, in place, so that nothing they hold is rebuilt.
        // Windows take the new palette on to their children (Qt tells only
        // the widgets inside a window by itself).
        QStyle* style = application.style();
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            QEvent changed(QEvent::ApplicationPaletteChange);
            QCoreApplication::sendEvent(window, &changed);
        }
        // This list includes hidden widgets, so a page that is not on screen during the switch has
        // the new colours when it is shown.
        const auto widgets = QApplication::allWidgets();
        for (QWidget* widget : widgets) {
            style->polish(widget);
            widget->update();
        }
    }
}

// Looks for an exact, case-sensitive match in the table. An unknown name gives an invalid QColor,
// which callers can test with isValid().
QColor themeColour(const Theme& theme, const QString& name) {
    for (const auto& [key, member] : members()) {
        if (name == key) {
            return theme.*member;
        }
    }
    return {};
}

QColor themeColour(const QString& name) {
    return themeColour(transportTheme(), name);
}

// Searches the theme of the given look, not the one in use. QColor's comparison includes alpha, so
// a theme colour made translucent is not found.
QString themeColourName(Look look, const QColor& colour) {
    const Theme& theme = themeOf(look);
    for (const auto& [key, member] : members()) {
        if (theme.*member == colour) {
            return key;
        }
    }
    return {};
}

// For example, C6 28 28 taken from the light look is named "error", and in the dark look that name
// gives FF 8A 80. A colour without a name, such as the light chart slice D9 77 06, comes back
// unchanged.
QColor followLook(const QColor& colour, Look look) {
    if (look == currentLook()) {
        return colour;
    }
    const QString name = themeColourName(look, colour);
    return name.isEmpty() ? colour : themeColour(name);
}

// Copies the text piece by piece and replaces each known token: in the light look "color:
// @primary;" becomes "color: #123f66;". The result holds fixed colours, so text made before a
// switch of look has to be made again to follow it.
QString themed(QString styleSheet) {
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)"));
    QString result;
    qsizetype at = 0;
    for (auto it = token.globalMatch(styleSheet); it.hasNext();) {
        const auto match = it.next();
        const QColor colour = themeColour(match.captured(1));
        result += QStringView(styleSheet).mid(at, match.capturedStart() - at);
        // A token that names no colour is kept as written, so other uses of "@" in the text
        // survive.
        result += colour.isValid() ? colour.name() : match.captured(0);
        at = match.capturedEnd();
    }
    // The rest after the last token, or the whole text when there was none.
    result += QStringView(styleSheet).mid(at);
    return result;
}

void paintFocusRing(QPainter& painter, const QRectF& area, qreal radius, bool onDark) {
    const Theme& theme = transportTheme();
    painter.save();
    painter.setPen(QPen(onDark ? theme.focusOnDark : theme.focus, 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on its path, so an inset of 1 puts the ring's outer edge
    // exactly on the edge of the area.
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

// Sets three roles because Qt widgets differ in the one they draw with: labels use WindowText,
// input fields Text and buttons ButtonText.
void paintText(QWidget* widget, const char* colour) {
    paintRoles(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, colour);
}

void paintFill(QWidget* widget, const char* colour) {
    // Keeps the name, not the colour, so the value can be looked up again in another look.
    widget->setProperty(LookStyle::kFill, QLatin1String(colour));
    LookStyle::paintAgain(widget);
}

void paintCard(QWidget* frame, CardLook look) {
    frame->setProperty(LookStyle::kCardFill, QLatin1String(look.fill));
    // No border is stored as an empty string, which also overwrites the border of an earlier call
    // on the same frame.
    frame->setProperty(LookStyle::kCardBorder,
                       look.border ? QString(QLatin1String(look.border)) : QString());
    frame->setProperty(LookStyle::kCardRadius, look.radius);
    LookStyle::paintAgain(frame);
}

// A pixmap is fixed pixels, so the icon and its side are kept on the label too: with them the
// pixmap can be made again after a switch.
void paintIcon(QLabel* label, const QIcon& icon, int side) {
    label->setProperty(LookStyle::kIcon, QVariant::fromValue(icon));
    label->setProperty(LookStyle::kIconSide, side);
    label->setPixmap(icon.pixmap(side, side));
}

// Starts from the widget's present font, so the family stays. Weight and italic are set on every
// call: leaving out `italic` turns an italic font upright.
void setPixelFont(QWidget* widget, int pixels, int weight, bool italic) {
    QFont font = widget->font();
    // Qt rejects a pixel size of zero or less, so such a value leaves the size alone.
    if (pixels > 0) {
        font.setPixelSize(pixels);
    }
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    widget->setFont(font);
}

bool compactIos(const QWidget*) {
    return false;
}

}  // namespace carvela
