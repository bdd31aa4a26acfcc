/*
 * Looks up request texts by key for the language in m_language and fills their placeholders; the
 * language code derived from it also gives the locale put on widgets.
 */
#include "frame/request_texts.h"

#include "frame/languages.h"
#include "frame/toolkit_translations.h"
#include "service/soap_client.h"

#include <QWidget>

namespace carvela {

QString RequestTexts::code() const { return CustomerSoap::languageCode(m_language); }

QLocale RequestTexts::locale() const { return localeOfCode(code()); }

QWidget* RequestTexts::localize(QWidget* part) const {
    const QLocale held = locale();
    // The translations object is shared, so it switches even when part is null.
    ToolkitTranslations::instance().use(held);
    if (part) {
        part->setLocale(held);
    }
    return part;
}

QString RequestTexts::operator[](const QString& key) const {
    return tableText(data(), m_language, key);
}

QString RequestTexts::withId(const QString& key, const QString& id) const {
    return (*this)[key].replace(QStringLiteral("{id}"), id);
}

QString RequestTexts::count(qint64 shown, qint64 total) const {
    // QString::number groups no digits, so 1200 appears as "1200" in every language.
    return (*this)[QStringLiteral("count")]
        .replace(QStringLiteral("{shown}"), QString::number(shown))
        .replace(QStringLiteral("{total}"), QString::number(total));
}

}  // namespace carvela
