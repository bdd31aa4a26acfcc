#include "ui/kit/theme.h"

#include <QApplication>
#include <QStyleFactory>

namespace carvela {

namespace {

Theme makeTheme() {
    Theme theme;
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

    const QString primary = theme.primary.name();
    const QString border = theme.fieldBorder.name();
    const QString label = theme.fieldLabel.name();
    const QString radius = QString::number(theme.radius);
    const QString height = QString::number(theme.buttonHeight);
    theme.styleSheet =
        QStringLiteral(
            "QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QDateEdit, QSpinBox {"
            " background: white; border: 1px solid %1; border-radius: %2px; padding: 6px 8px;"
            " min-height: 28px; }"
            "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus {"
            " border: 2px solid %3; }"
            // A styled combo box draws its list's current entry from the
            // selection colours: name them, or the text takes the highlight's.
            "QComboBox QAbstractItemView { background: white; color: #1B2633;"
            " selection-background-color: %6; selection-color: white; }"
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
            "QPushButton[role=\"text\"] { border: none; background: transparent; }")
            .arg(border, radius, primary, label, height, theme.secondary.name(),
                 theme.confirm.name());
    return theme;
}

}  // namespace

const Theme& transportTheme() {
    static const Theme theme = makeTheme();
    return theme;
}

void applyTheme(QApplication& application) {
    const Theme& theme = transportTheme();
    if (auto* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        application.setStyle(fusion);
    }
    application.setPalette(theme.palette);
    application.setStyleSheet(theme.styleSheet);
}

bool compactIos(const QWidget*) {
    return false;
}

}  // namespace carvela
