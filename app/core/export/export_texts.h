#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Captions of the export action and its dialog. Made on the Session's Lingua.
class ExportTexts : public TextTable<ExportTexts> {
public:
    static constexpr std::array<std::string_view, 21> keys = {
        "export",  "format", "csv",           "xlsx",     "file",   "choose",    "start",
        "cancel",  "close",  "progress",      "done",     "failed", "cancelled", "noFile",
        "country", "city",   "unloadingDate", "noFolder", "denied", "diskFull",  "exists"};
    static const TextLists& lists();

    using TextTable::TextTable;
};

}  // namespace carvela
