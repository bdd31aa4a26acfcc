#pragma once

#include "core/i18n/text_table.h"

#include <QLocale>
#include <QString>

namespace carvela {

// The table object of the request screens, and the owner of the language
// operations the other screens use on any language.
class RequestTexts {
public:
    explicit RequestTexts(QString language) : m_language(std::move(language)) {}

    const QString& language() const { return m_language; }
    // languageCode of the held language.
    QString code() const;
    // The locale of that code (en-US for "US", pt-BR for "BR", pt-PT by default).
    QLocale locale() const;

    QString operator[](const QString& key) const;
    // The text of key with every "{id}" replaced by id, inserted as received.
    QString withId(const QString& key, const QString& id) const;
    // The text of "count" with "{shown}" and "{total}" in decimal.
    QString count(qint64 shown, qint64 total) const;

    static const TextTableData& data();

private:
    QString m_language;
};

}  // namespace carvela
