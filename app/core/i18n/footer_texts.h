#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// The footer's words: the caption of the link to the privacy page.
class FooterTexts : public TextTable<FooterTexts> {
public:
    static constexpr std::array<std::string_view, 1> keys = {"privacy"};
    static const TextLists& lists();

    using TextTable::TextTable;
};

}  // namespace carvela
