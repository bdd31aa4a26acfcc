#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Texts of the company-record page, by key. The failure codes of the record's
// actions are keys too. "US" and "BR" read Portuguese, like any code without
// a list of its own.
class EntityProfileTexts {
public:
    explicit EntityProfileTexts(QString language)
        : m_table(data(), std::move(language), CodeSubstitution::None) {}

    QString operator[](const QString& key) const { return m_table.text(key); }
    QString text(const QString& key) const { return m_table.text(key); }

    static const TextTableData& data();

private:
    TextTable m_table;
};

}  // namespace carvela
