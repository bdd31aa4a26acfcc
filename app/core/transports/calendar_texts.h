#pragma once

#include "core/i18n/text_table.h"

#include <QString>

namespace carvela {

// Captions of the agenda's calendar export. Holds a Session's Lingua.
class CalendarTexts {
public:
    explicit CalendarTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](const QString& key) const { return m_table.text(key); }
    // The "saved" text with the file's name in place of "{file}".
    QString saved(const QString& fileName) const;
    // The "failed" text with what went wrong (the file's name and the reason).
    QString failed(const QString& reason) const;

    static const TextTableData& data();

private:
    TextTable m_table;
};

}  // namespace carvela
