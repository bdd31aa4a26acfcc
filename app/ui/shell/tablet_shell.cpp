/*
 * Lays out the scrolling side menu and the current page in one row. The menu is made once and only
 * shown or hidden, while setPage swaps the page beside it. A page replaced here leaves the row but
 * stays a visible child of this widget until the caller hides and reparents it, as Shell::refresh
 * does.
 */
#include "ui/shell/tablet_shell.h"
#include "ui/kit/theme.h"

#include "ui/shell/client_menu.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace carvela {

TabletShell::TabletShell(QString language, Section section, std::function<void(Section)> open,
                         std::function<void()> onLogout, QWidget* parent)
    : QWidget(parent),
      m_menuArea(new QScrollArea(this)),
      m_menu(
          new ClientMenu(true, std::move(language), section, std::move(open), std::move(onLogout))),
      m_row(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("tablet-shell"));
    m_menuArea->setObjectName(QStringLiteral("side-menu"));
    m_menuArea->setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
    m_menuArea->setWidget(m_menu);
    m_menuArea->setWidgetResizable(true);
    m_menuArea->setFrameShape(QFrame::NoFrame);
    m_menuArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_menuArea->setFixedWidth(menuWidth);
    paintFill(m_menuArea, "menu");
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addWidget(m_menuArea);
}

void TabletShell::setPage(QWidget* page) {
    if (m_page == page) {
        return;
    }
    // m_page is a plain pointer, so the old page must still be alive here: the caller deletes it
    // after this call, not before.
    if (m_page) {
        m_row->removeWidget(m_page);
    }
    m_page = page;
    if (page) {
        // The menu has a fixed width, so the page with its stretch takes the rest.
        m_row->addWidget(page, 1);
        page->show();
    }
}

void TabletShell::setMenuVisible(bool visible) {
    m_menuArea->setVisible(visible);
}

}  // namespace carvela
