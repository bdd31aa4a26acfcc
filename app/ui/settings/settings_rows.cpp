/*
 * Builds two blocks of the Settings screen: a framed card, and a row with an icon, a title, a
 * subtitle and a control. A caller makes a card, builds rows with it as parent and adds each to
 * the card's layout. Neither function keeps any state, and the widgets belong to their Qt parents.
 */
#include "ui/settings/settings_rows.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace carvela::settings_rows {

QWidget* card(QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("settings-card"));
    widget->setAttribute(Qt::WA_StyledBackground);
    paintCard(widget, {"surface", "divider", 12});
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->setSpacing(0);
    return widget;
}

QWidget* switchRow(QWidget* parent, LineIcon icon, QWidget* toggle, QLabel*& title,
                   QLabel*& subtitle, bool controlBelow) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(14);
    auto* glyph = new PlainLabel(row);
    paintIcon(glyph, lineIcon(icon, transportTheme().secondary), 22);
    layout->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Both labels go back to the caller through the reference parameters, replacing whatever
    // pointers were there; their text stays empty until the caller sets it.
    title = new PlainLabel(row);
    paintText(title, "text");
    setPixelFont(title, 14, 600);
    title->setWordWrap(true);  // a long title takes two lines in a narrow window
    subtitle = new PlainLabel(row);
    paintText(subtitle, "fieldLabel");
    setPixelFont(subtitle, 12, 400);
    subtitle->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    // The control may arrive without a parent; from here the row owns it and deletes it with
    // itself.
    toggle->setParent(row);
    title->setBuddy(toggle);  // the title names the switch for screen readers
    if (controlBelow) {
        texts->addSpacing(6);
        texts->addWidget(toggle, 0, Qt::AlignLeft);
    } else {
        layout->addWidget(toggle, 0, Qt::AlignVCenter);
    }
    return row;
}

}  // namespace carvela::settings_rows
