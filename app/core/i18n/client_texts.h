#pragma once

#include "core/i18n/request_texts.h"
#include "core/i18n/text_table.h"

namespace carvela {

// Captions of the signed-in client area: menus, summary, transports and the
// request lists. Made on the Session's Lingua ("PT" when absent) or a tag.
class ClientTexts {
public:
    explicit ClientTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](const QString& key) const { return m_table.text(key); }
    const QString& language() const { return m_table.language(); }
    // The request table of the same language.
    RequestTexts request() const { return RequestTexts(m_table.language()); }

    static const TextTableData& data();

private:
    TextTable m_table;
};

}  // namespace carvela
