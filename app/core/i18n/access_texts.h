#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Names that screen readers say for controls and charts without a caption of
// their own. Made on the Session's Lingua or a tag.
class AccessTexts : public TextTable<AccessTexts> {
public:
    static constexpr std::array<std::string_view, 6> keys = {"total", "calendar",      "pickDate",
                                                             "close", "previousMonth", "nextMonth"};
    static const TextLists& lists();

    using TextTable::TextTable;
};

}  // namespace carvela
