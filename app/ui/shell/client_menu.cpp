/*
 * Builds the client menu from one table of entries and keeps its texts and highlight current. The
 * constructor walks the table once, makes the headings and rows, and stores each with its key or
 * entry. refresh() then writes the labels and the highlight from m_language and m_highlighted; the
 * setters store a value and call it, so no widget is rebuilt. A click only calls the open or
 * logout callback: the highlight moves when setHighlighted() is called.
 */
#include "ui/shell/client_menu.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include "core/i18n/client_texts.h"
#include "core/i18n/help_texts.h"
#include "ui/shell/menu_row.h"

#include <QLabel>
#include <QVBoxLayout>

namespace carvela {

// Built on the first call and shared from then on, so a caller may keep the reference. The order
// is the display order, which shownSections() follows too. In the light form a heading or the
// logout entry has to come before a row, because that is what makes the card the row goes into.
const QList<MenuEntry>& clientMenuEntries() {
    using enum MenuEntry::Kind;
    static const QList<MenuEntry> entries = {
        {QStringLiteral("main"), LineIcon::House, Heading},
        {QStringLiteral("home"), LineIcon::House, Opens, Section::Home},
        {QStringLiteral("agenda"), LineIcon::Calendar, Opens, Section::Agenda},
        {QStringLiteral("request"), LineIcon::Document, Opens, Section::Request},
        {QStringLiteral("drafts"), LineIcon::Magnifier, Opens, Section::Drafts},
        {QStringLiteral("confirmed"), LineIcon::ListCheck, Opens, Section::Confirmed},
        {QStringLiteral("history"), LineIcon::History, Opens, Section::History},
        {QStringLiteral("ai"), LineIcon::Sparkles, Opens, Section::Assistant},
        {QStringLiteral("billing"), LineIcon::Wallet, Heading},
        {QStringLiteral("statement"), LineIcon::Wallet, Opens, Section::Statement},
        {QStringLiteral("debt"), LineIcon::Receipt, Opens, Section::Debt},
        {QStringLiteral("configuration"), LineIcon::Gear, Heading},
        {QStringLiteral("settings"), LineIcon::Gear, Opens, Section::Settings},
        {QStringLiteral("help"), LineIcon::Question, Opens, Section::Help},
        {QStringLiteral("logout"), LineIcon::Exit, Logout},
    };
    return entries;
}

// Static, so that HelpPage and MobileNav can name their entries the same way without a menu
// object.
QString ClientMenu::label(const QString& key, const QString& language) {
    if (key == QLatin1String("help")) {
        return HelpTexts(language).title();
    }
    // The menu's keys are keys of the client table (the menu test walks them all).
    const std::optional<QString> text = ClientTexts(language).find(key);
    // A key without a text stops a build that has assertions on; in other builds the key itself
    // becomes the label.
    Q_ASSERT_X(text, "ClientMenu::label", qPrintable(key));
    return text.value_or(key);
}

ClientMenu::ClientMenu(bool dark, QString language, Section highlighted,
                       std::function<void(Section)> open, std::function<void()> onLogout,
                       QWidget* parent)
    : QWidget(parent), m_language(std::move(language)), m_highlighted(highlighted) {
    setObjectName(dark ? QStringLiteral("client-menu") : QStringLiteral("mobile-menu"));
    setAttribute(Qt::WA_StyledBackground);
    if (dark) {
        paintFill(this, "menu");
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(dark ? 0 : 16, dark ? 18 : 20, dark ? 0 : 16, 16);
    layout->setSpacing(0);

    if (!dark) {
        m_title = new PlainLabel(this);
        m_title->setObjectName(QStringLiteral("menu-title"));
        paintText(m_title, "primary");
        setPixelFont(m_title, 26, 700);
        m_title->setContentsMargins(4, 0, 4, 8);
        layout->addWidget(m_title);
    }

    // The card of the current group and its layout. Both stay null in the dark form, where the
    // rows go straight into the menu's own layout.
    QWidget* card = nullptr;
    QVBoxLayout* cardLayout = nullptr;
    for (const MenuEntry& entry : clientMenuEntries()) {
        if (entry.kind != MenuEntry::Kind::Opens) {
            // A heading, or the logout row, starts a new group.
            if (entry.kind == MenuEntry::Kind::Heading) {
                auto* heading = new PlainLabel(this);
                heading->setObjectName(QStringLiteral("heading-") + entry.key);
                paintText(heading, dark ? "mutedLine" : "fieldLabel");
                QFont small = heading->font();
                small.setPixelSize(11);
                small.setWeight(QFont::Bold);
                small.setLetterSpacing(QFont::AbsoluteSpacing, 1);
                heading->setFont(small);
                heading->setContentsMargins(dark ? QMargins(22, 14, 22, 6) : QMargins(6, 16, 6, 6));
                layout->addWidget(heading);
                m_headings.append({entry.key, heading});
            } else if (!dark) {
                layout->addSpacing(16);
            } else {
                // Takes the spare height, which holds the logout row at the bottom of the dark
                // menu.
                layout->addStretch(1);
            }
            if (!dark) {
                card = new QWidget(this);
                card->setObjectName(QStringLiteral("menu-card"));
                card->setAttribute(Qt::WA_StyledBackground);
                paintCard(card, {"surface", "divider", 12});
                cardLayout = new QVBoxLayout(card);
                cardLayout->setContentsMargins(6, 4, 6, 4);
                cardLayout->setSpacing(0);
                layout->addWidget(card);
            }
            // A heading is finished here. The logout entry goes on to get a row, in the light form
            // inside the card just made.
            if (entry.kind == MenuEntry::Kind::Heading) {
                continue;
            }
        }
        // The menu is the first parent; adding the row to a card's layout moves it under that
        // card.
        auto* row = new MenuRow(entry.icon, dark, this);
        row->setObjectName(QStringLiteral("menu-") + entry.key);
        const Section section = entry.section;
        if (entry.kind == MenuEntry::Kind::Logout) {
            connect(row, &MenuRow::clicked, this, [onLogout] {
                if (onLogout) {
                    onLogout();
                }
            });
        } else {
            // The callback and the section are copied into the closure, so neither depends on this
            // loop or on the constructor's arguments. An empty callback makes the click do
            // nothing.
            connect(row, &MenuRow::clicked, this, [open, section] {
                if (open) {
                    open(section);
                }
            });
        }
        if (cardLayout) {
            cardLayout->addWidget(row);
        } else {
            layout->addWidget(row);
        }
        m_rows.append({entry, row});
    }
    if (!dark) {
        // Keeps the cards together at the top. The dark form already has its stretch above the
        // logout row.
        layout->addStretch(1);
    }
    refresh();
}

QList<Section> ClientMenu::shownSections() const {
    QList<Section> sections;
    for (const auto& [entry, row] : m_rows) {
        // isHidden() tells whether the row itself was hidden, so the list is right even while the
        // menu is off screen, when isVisible() would be false for every row.
        if (entry.kind == MenuEntry::Kind::Opens && !row->isHidden()) {
            sections.append(entry.section);
        }
    }
    return sections;
}

void ClientMenu::setLanguage(const QString& language) {
    m_language = language;
    refresh();
}

void ClientMenu::setHighlighted(Section section) {
    m_highlighted = section;
    refresh();
}

void ClientMenu::refresh() {
    const ClientTexts texts(m_language);
    if (m_title) {
        m_title->setText(texts["main"]);
    }
    for (const auto& [key, heading] : m_headings) {
        heading->setText(label(key, m_language).toUpper());
    }
    for (const auto& [entry, row] : m_rows) {
        row->setText(label(entry.key, m_language));
        // The kind is checked too because the logout entry keeps the default Section::Menu.
        // Without that check a menu highlighted on Section::Menu, as MobileMenu is, would light
        // its logout row.
        row->setHighlighted(entry.kind == MenuEntry::Kind::Opens && entry.section == m_highlighted);
    }
}

}  // namespace carvela
