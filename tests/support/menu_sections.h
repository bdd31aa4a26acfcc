#pragma once

#include "ui/kit/section.h"
#include "ui/shell/client_menu.h"

#include <QList>

namespace carvela::test {

// Every section the client menu opens, in the menu's order, read from its own
// entries: a walk over them takes a new screen without a list to keep.
inline QList<Section> menuSections() {
    QList<Section> sections;
    for (const MenuEntry& entry : clientMenuEntries()) {
        if (entry.kind == MenuEntry::Kind::Opens) {
            sections.append(entry.section);
        }
    }
    return sections;
}

// The same without the screens pushed over the Shell (settings, help): the
// pages the Shell itself shows.
inline QList<Section> shellPageSections() {
    QList<Section> sections = menuSections();
    sections.removeIf([](Section s) { return s == Section::Settings || s == Section::Help; });
    return sections;
}

}  // namespace carvela::test
