#pragma once

#include "core/i18n/text_table.h"

#include <QString>

namespace carvela {

// Captions of the statement's month-end pack: the action, its progress, its
// PDF header and its index. Holds a Session's Lingua. progress: %1 of %2
// documents; done: %1 the folder; partial: %1 the folder, %2 the documents missing.
class PackTexts : public TextTable<PackTexts> {
public:
    static constexpr std::array<std::string_view, 17> keys = {
        "pack",          "choose", "progress",   "cancel",        "done",      "partial",
        "cancelled",     "failed", "company",    "period",        "generated", "index",
        "statementFile", "copy",   "copyFailed", "copyCancelled", "noCopy"};
    static const TextLists& lists();

    using TextTable::TextTable;
};

}  // namespace carvela
