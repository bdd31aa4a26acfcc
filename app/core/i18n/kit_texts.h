#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// The words of the UI kit's own controls: the reading pages' title bar and
// sign-in-again face, and the question before typed input is left.
class KitTexts : public TextTable<KitTexts> {
public:
    static constexpr std::array<std::string_view, 9> keys = {
        "back",       "refresh",       "retry", "signInAgain", "leaveTitle",
        "leaveTyped", "leaveAwaiting", "stay",  "discard"};
    static const TextLists& lists();

    using TextTable::TextTable;
};

}  // namespace carvela
