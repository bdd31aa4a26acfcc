#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Captions of the export action and its dialog. Made on the Session's Lingua.
class ExportTexts {
public:
    explicit ExportTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](const QString& key) const { return m_table.text(key); }
    const QString& language() const { return m_table.language(); }

    static const TextTableData& data();

private:
    TextTable m_table;
};

}  // namespace carvela
