#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// The captions of the assistant page, in the Session's language ("PT" when
// absent). "transport" is the product caption after "Nortiva · ".
class TesselTexts : public TextTable<TesselTexts> {
public:
    static constexpr std::array<std::string_view, 24> keys = {
        "title",    "welcome", "model", "fast",    "medium",       "question",
        "send",     "waiting", "copy",  "edit",    "like",         "dislike",
        "comment",  "cancel",  "save",  "saved",   "clear",        "clearQuestion",
        "document", "error",   "stop",  "stopped", "notConfirmed", "transport"};
    static const TextLists& lists();

    using TextTable::TextTable;
};

}  // namespace carvela
