#pragma once

#include "ui/shell/client_menu.h"

namespace carvela {

// The compact layout's section 0: the client menu in its light form, with no
// entry highlighted.
class MobileMenu : public ClientMenu {
    Q_OBJECT
public:
    MobileMenu(QString language, std::function<void(Section)> open, std::function<void()> onLogout,
               QWidget* parent = nullptr)
        : ClientMenu(false, std::move(language), Section::Menu, std::move(open),
                     std::move(onLogout), parent) {}
};

}  // namespace carvela
