/*
 * Turns the colours and sizes of Theme into a palette and a style sheet, and serves them to the
 * whole application and to single screens. makeTheme() fills one shared instance, which
 * transportTheme() hands out read-only. applyTheme() installs it on the application, while
 * themed() finds colour names in a screen's own style sheet and resolves them through
 * themeColour(). Painted controls take their focus ring from paintFocusRing().
 */
#include "ui/kit/theme.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleFactory>

namespace carvela {

namespace {

// Starts from the member defaults in Theme, which hold the colours and sizes, and derives the
// palette and style sheet from them. Both are computed once here, so a later change to a colour
// would not reach them.
Theme makeTheme() {
    Theme theme;
    // A reference, so the colours set below land in the theme that is returned.
    QPalette& p = theme.palette;
    p.setColor(QPalette::Window, theme.page);
    p.setColor(QPalette::Base, theme.surface);
    p.setColor(QPalette::AlternateBase, theme.page);
    p.setColor(QPalette::Button, theme.surface);
    p.setColor(QPalette::ButtonText, theme.primary);
    p.setColor(QPalette::Text, QColor(0x1B, 0x26, 0x33));
    p.setColor(QPalette::WindowText, QColor(0x1B, 0x26, 0x33));
    p.setColor(QPalette::PlaceholderText, theme.fieldLabel);
    p.setColor(QPalette::Highlight, theme.secondary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, theme.primary);
    p.setColor(QPalette::ToolTipBase, theme.primary);
    p.setColor(QPalette::ToolTipText, Qt::white);

    // Style sheets take colours as text: name() gives the "#rrggbb" form, so primary becomes
    // "#123f66".
    const QString primary = theme.primary.name();
    const QString border = theme.fieldBorder.name();
    const QString label = theme.fieldLabel.name();
    const QString radius = QString::number(theme.radius);
    const QString height = QString::number(theme.buttonHeight);
    // The placeholders %1 to %9 follow the order of the arguments at the end, so a new argument in
    // the middle would shift the later ones. One arg() call with all of them replaces in a single
    // pass, and inserted text is not searched again. Input fields keep their size on focus because
    // border and padding add up the same: 1 + 6 = 2 + 5 vertically, 1 + 8 = 2 + 7 horizontally.
    // The role selectors match the dynamic property "role" that a widget sets on itself.
    theme.styleSheet =
        QStringLiteral(
            "QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QDateEdit, QSpinBox {"
            " background: white; border: 1px solid %1; border-radius: %2px; padding: 6px 8px;"
            " min-height: 28px; }"
            // A drop-down's list is a plain list under the control, as tall as
            // its entries: the menu-like popup drew its current entry with the
            // control's own rule (a blank white box) and could shrink to a row.
            "QComboBox { combobox-popup: 0; }"
            "QComboBox QAbstractItemView { background: white; color: %9; border: 1px solid %1;"
            " outline: 0; selection-background-color: %6; selection-color: white; }"
            "QComboBox QAbstractItemView::item { min-height: 30px; padding: 0 8px;"
            " background: white; color: %9; }"
            "QComboBox QAbstractItemView::item:selected { background: %6; color: white; }"
            "QLabel[role=\"fieldLabel\"] { color: %4; }"
            "QPushButton { min-height: %5px; border-radius: %2px; padding: 0 18px;"
            " border: 1px solid %1; background: white; color: %3; }"
            "QPushButton:hover { background: #E8F1F6; }"
            "QPushButton:disabled { color: #9AAAB8; border-color: #DDE6EE; }"
            "QPushButton[role=\"filled\"] { background: %3; color: white; border: none; }"
            "QPushButton[role=\"filled\"]:hover { background: #1A5285; }"
            "QPushButton[role=\"filled\"]:disabled { background: #9AAFC2; color: #EEF3F7; }"
            "QPushButton[role=\"confirm\"] { background: %7; color: white; border: none; }"
            "QPushButton[role=\"confirm\"]:disabled { background: #9AC7B6; color: #EEF3F7; }"
            "QPushButton[role=\"text\"] { border: none; background: transparent; }"
            // The keyboard's place is always visible: a ring of the focus colour,
            // drawn as a border that keeps the control's size (a wider border
            // takes its width from the padding).
            "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus,"
            " QDateEdit:focus, QSpinBox:focus { border: 2px solid %8; padding: 5px 7px; }"
            "QPushButton:focus { border: 2px solid %8; padding: 0 17px; }"
            "QPushButton[role=\"filled\"]:focus, QPushButton[role=\"confirm\"]:focus,"
            " QPushButton[role=\"text\"]:focus { border: 2px solid %8; }"
            "QToolButton:focus { border: 2px solid %8; border-radius: 6px; }"
            "QAbstractItemView:focus, QScrollArea:focus { border: 2px solid %8; }"
            "QCheckBox:focus, QRadioButton:focus { border: 2px solid %8; border-radius: 4px; }"
            "QCalendarWidget QAbstractItemView:focus { border: 2px solid %8; }"
            // The open list's entry shows where the keyboard is; the list
            // itself keeps its plain border.
            "QComboBox QAbstractItemView:focus { border: 1px solid %1; }")
            .arg(border, radius, primary, label, height, theme.secondary.name(),
                 theme.confirm.name(), theme.focus.name(), theme.text.name());
    return theme;
}

}  // namespace

const Theme& transportTheme() {
    static const Theme theme = makeTheme();
    return theme;
}

void applyTheme(QApplication& application) {
    const Theme& theme = transportTheme();
    // The style goes first, since changing it can reset the application's palette. create()
    // returns null for a style it does not know, and then the current style stays. The application
    // takes ownership of the new one.
    if (auto* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        application.setStyle(fusion);
    }
    application.setPalette(theme.palette);
    application.setStyleSheet(theme.styleSheet);
}

// Looks the name up in a table of pointers to Theme's members, so the values themselves stay in
// Theme alone. The match is exact and case-sensitive. A colour added to Theme needs an entry here
// as well before a style sheet can name it.
QColor themeColour(const QString& name) {
    static const QList<QPair<QLatin1String, QColor Theme::*>> colours{
        {QLatin1String("disabledBorder"), &Theme::disabledBorder},
        {QLatin1String("disabledFill"), &Theme::disabledFill},
        {QLatin1String("disabledText"), &Theme::disabledText},
        {QLatin1String("divider"), &Theme::divider},
        {QLatin1String("error"), &Theme::error},
        {QLatin1String("fieldBorder"), &Theme::fieldBorder},
        {QLatin1String("fieldLabel"), &Theme::fieldLabel},
        {QLatin1String("focus"), &Theme::focus},
        {QLatin1String("focusOnDark"), &Theme::focusOnDark},
        {QLatin1String("hover"), &Theme::hover},
        {QLatin1String("line"), &Theme::line},
        {QLatin1String("menuTeal"), &Theme::menuTeal},
        {QLatin1String("muted"), &Theme::muted},
        {QLatin1String("mutedLine"), &Theme::mutedLine},
        {QLatin1String("success"), &Theme::success},
        {QLatin1String("notice"), &Theme::notice},
        {QLatin1String("confirm"), &Theme::confirm},
        {QLatin1String("tableHeading"), &Theme::tableHeading},
        {QLatin1String("alternateRow"), &Theme::alternateRow},
        {QLatin1String("cardBorder"), &Theme::cardBorder},
        {QLatin1String("userBubble"), &Theme::userBubble},
        {QLatin1String("onDisabled"), &Theme::onDisabled},
        {QLatin1String("page"), &Theme::page},
        {QLatin1String("pressed"), &Theme::pressed},
        {QLatin1String("primary"), &Theme::primary},
        {QLatin1String("secondary"), &Theme::secondary},
        {QLatin1String("seed"), &Theme::seed},
        {QLatin1String("selection"), &Theme::selection},
        {QLatin1String("subtle"), &Theme::subtle},
        {QLatin1String("surface"), &Theme::surface},
        {QLatin1String("text"), &Theme::text},
        {QLatin1String("tint"), &Theme::tint},
        {QLatin1String("toast"), &Theme::toast},
        {QLatin1String("track"), &Theme::track}};
    for (const auto& [key, member] : colours) {
        if (name == key) {
            // Applies the member pointer to the shared theme: "error" picks &Theme::error and
            // gives #c62828.
            return transportTheme().*member;
        }
    }
    return {};
}

// Copies the text between tokens and puts a colour in place of each known one. In "color:
// @primary;" the token runs from 7 to 15, so the result is built from "color: ", "#123f66" and
// ";".
QString themed(QString styleSheet) {
    // Takes the longest run of letters, so "@focusOnDark" is not read as "@focus" with a tail. A
    // digit, hyphen or semicolon ends the name.
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)"));
    QString result;
    qsizetype at = 0;
    for (auto it = token.globalMatch(styleSheet); it.hasNext();) {
        const auto match = it.next();
        const QColor colour = themeColour(match.captured(1));
        result += QStringView(styleSheet).mid(at, match.capturedStart() - at);
        // An unknown name stays in the text as it was, with its "@".
        result += colour.isValid() ? colour.name() : match.captured(0);
        at = match.capturedEnd();
    }
    // The tail after the last token, or the whole text when there was none.
    result += QStringView(styleSheet).mid(at);
    return result;
}

void paintFocusRing(QPainter& painter, const QRectF& area, qreal radius, bool onDark) {
    const Theme& theme = transportTheme();
    // The caller's pen and brush come back at restore(), so a control can go on painting after its
    // ring.
    painter.save();
    painter.setPen(QPen(onDark ? theme.focusOnDark : theme.focus, 2));
    painter.setBrush(Qt::NoBrush);
    // A pen 2 wide reaches 1 to each side of its path; moving the path in by 1 keeps the ring
    // within the area. An area of 46 x 26 gives a path of 44 x 24.
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

bool compactIos(const QWidget*) {
    return false;
}

}  // namespace carvela
