/*
 * Builds and draws a navigation bar whose items open sections. MobileNav makes a NavItem for each
 * entry of navEntries; setSection() and setLanguage() store a value and call refresh(), which sets
 * each label and highlight again. A click only calls the open callback, so the highlight moves
 * when setSection() is called.
 */
#include "ui/shell/mobile_nav.h"
#include "ui/kit/look_style.h"
#include "ui/kit/theme.h"
#include "ui/shell/client_menu.h"

#include "core/i18n/client_texts.h"

#include <QHBoxLayout>
#include <QPainter>

namespace carvela {

namespace {

struct NavEntry {
    // A plain character pointer, so that the table can be constexpr; the constructor turns it into
    // a QString.
    const char* key;
    LineIcon icon;
    Section section;
};

// Shown in this order. No section occurs twice, so at most one item is highlighted, and a section
// that is not listed, such as Section::Debt, highlights none. Each key needs a text that
// ClientMenu::label() can find.
constexpr NavEntry navEntries[] = {
    {"home", LineIcon::House, Section::Home},
    {"request", LineIcon::Document, Section::Request},
    {"agenda", LineIcon::Calendar, Section::Agenda},
    {"account", LineIcon::Person, Section::Statement},
    {"more", LineIcon::Dots, Section::Menu},
};

}  // namespace

NavItem::NavItem(LineIcon icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void NavItem::setHighlighted(bool on) {
    m_highlighted = on;
    update();
}

void NavItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = m_highlighted ? transportTheme().secondary : transportTheme().fieldLabel;
    if (m_highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(transportTheme().tint);
        // In an item 80 wide the pill runs from 14 to 66 and the icon below from 29 to 51, both
        // centred 19 pixels down. The radius is half the height, which makes the ends fully round.
        p.drawRoundedRect(QRectF(width() / 2.0 - 26, 5, 52, 28), 14, 14);
    }
    if (hasFocus()) {
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
    }
    lineIcon(m_icon, colour).paint(&p, QRect(width() / 2 - 11, 8, 22, 22));
    p.setFont(captionFont());
    p.setPen(m_highlighted ? transportTheme().primary : colour);
    const QRectF label = captionRect();
    p.drawText(label, captionFlags(), text());
}

int NavItem::captionFlags() const {
    return Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
}

QFont NavItem::captionFont() const {
    QFont font = this->font();
    font.setPointSizeF(8.5);
    font.setWeight(m_highlighted ? QFont::Bold : QFont::Normal);
    return font;
}

QRectF NavItem::captionRect() const {
    // Starts 2 pixels under the pill, which ends at 33, and leaves 2 free at the sides and the
    // bottom. An item 60 high has 23 pixels for its caption.
    return {2, 35, qreal(width() - 4), qreal(height() - 37)};
}

MobileNav::MobileNav(Section section, std::function<void(Section)> open, QString language,
                     QWidget* parent)
    : QWidget(parent), m_section(section), m_language(std::move(language)) {
    setObjectName(QStringLiteral("mobile-nav"));
    setAttribute(Qt::WA_StyledBackground);
    paintFill(this, "surface");
    setProperty(LookStyle::kTopLine, QStringLiteral("divider"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(0);
    for (const NavEntry& entry : navEntries) {
        auto* item = new NavItem(entry.icon, this);
        const QString key = QString::fromLatin1(entry.key);
        item->setObjectName(QStringLiteral("nav-") + key);
        const Section target = entry.section;
        // Both values are copied, so the closure outlives the loop and the constructor. An empty
        // callback makes the click do nothing.
        connect(item, &NavItem::clicked, this, [open, target] {
            if (open) {
                open(target);
            }
        });
        layout->addWidget(item);
        m_items.append({key, item});
    }
    refresh();
}

void MobileNav::setSection(Section section) {
    m_section = section;
    refresh();
}

void MobileNav::setLanguage(const QString& language) {
    m_language = language;
    refresh();
}

void MobileNav::refresh() {
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // The constructor adds one item for each entry in table order, so one index serves both
        // lists. An item added or moved in m_items alone would be compared with the wrong section.
        auto& [key, item] = m_items[i];
        item->setText(ClientMenu::label(key, m_language));
        item->setHighlighted(navEntries[i].section == m_section);
    }
}

}  // namespace carvela
