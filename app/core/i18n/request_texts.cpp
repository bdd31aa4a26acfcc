/*
 * Answers the code, the locale and the texts of one held language, with each text lookup going
 * through tableText and so following its fallback rules.
 */
#include "core/i18n/request_texts.h"

#include "core/i18n/languages.h"

namespace carvela {

QString RequestTexts::code() const {
    return languageCode(m_language);
}

QLocale RequestTexts::locale() const {
    return localeOfCode(code());
}

QString RequestTexts::operator[](const QString& key) const {
    return tableText(data(), m_language, key);
}

QString RequestTexts::withId(const QString& key, const QString& id) const {
    return (*this)[key].replace(QStringLiteral("{id}"), id);
}

// A number in decimal never contains "{total}", so the second replacement cannot touch what the
// first one inserted.
QString RequestTexts::count(qint64 shown, qint64 total) const {
    return (*this)[QStringLiteral("count")]
        .replace(QStringLiteral("{shown}"), QString::number(shown))
        .replace(QStringLiteral("{total}"), QString::number(total));
}

}  // namespace carvela
