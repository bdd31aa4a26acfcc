#pragma once

#include "core/i18n/text_table.h"

#include <QString>

namespace carvela {

// Captions of the agenda's calendar export. Holds a Session's Lingua.
class CalendarTexts : public TextTable<CalendarTexts> {
public:
    static constexpr std::array<std::string_view, 4> keys = {"calendar", "fileType", "saved",
                                                             "failed"};
    static const TextLists& lists();

    using TextTable::TextTable;

    // The "saved" text with the file's name in place of %1.
    QString saved(const QString& fileName) const;
    // The "failed" text with what went wrong (the file's name and the reason).
    QString failed(const QString& reason) const;
};

}  // namespace carvela
