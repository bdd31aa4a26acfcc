#pragma once

#include "core/i18n/text_table.h"

#include <QString>

namespace carvela {

// Captions of the statement's month-end pack: the action, its progress, its
// PDF header and its index. Holds a Session's Lingua.
class PackTexts {
public:
    explicit PackTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](const QString& key) const { return m_table.text(key); }
    // A text with every "{name}" replaced by its value, values inserted as received.
    QString with(const QString& key, const QList<QPair<QString, QString>>& values) const;
    const QString& language() const { return m_table.language(); }

    static const TextTableData& data();

private:
    TextTable m_table;
};

}  // namespace carvela
