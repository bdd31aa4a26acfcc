#pragma once

#include "core/i18n/text_table.h"

namespace carvela {

// Names that screen readers say for controls and charts without a caption of
// their own. Made on the Session's Lingua or a tag.
class AccessTexts {
public:
    explicit AccessTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](const QString& key) const { return m_table.text(key); }

    static const TextTableData& data();

private:
    TextTable m_table;
};

}  // namespace carvela
