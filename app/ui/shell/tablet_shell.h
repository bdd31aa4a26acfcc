#pragma once

#include "ui/kit/section.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QScrollArea;

namespace carvela {

class ClientMenu;

// The wide layout's row: the dark side menu, 260 wide, and the section's page.
// The Shell hides the menu in the compact layout and keeps the row.
class TabletShell : public QWidget {
    Q_OBJECT
public:
    static constexpr int menuWidth = 260;

    TabletShell(QString language, Section section, std::function<void(Section)> open,
                std::function<void()> onLogout, QWidget* parent = nullptr);

    // Shows the page in the row; the previous page is handed back to the caller.
    void setPage(QWidget* page);
    QWidget* page() const { return m_page; }
    void setMenuVisible(bool visible);
    ClientMenu* menu() const { return m_menu; }

private:
    QScrollArea* m_menuArea;
    ClientMenu* m_menu;
    QHBoxLayout* m_row;
    QWidget* m_page = nullptr;
};

}  // namespace carvela
