/*
 * Derives code and locale from the held language, locale() going through code(), while withId()
 * and count() look up a text and fill its placeholders.
 */
#include "core/i18n/request_texts.h"

#include "core/i18n/languages.h"

namespace carvela {

QString RequestTexts::code() const {
    return languageCode(language());
}

QLocale RequestTexts::locale() const {
    return localeOfCode(code());
}

QString RequestTexts::withId(Key key, const QString& id) const {
    return (*this)[key].arg(id);
}

QString RequestTexts::count(qint64 shown, qint64 total) const {
    return (*this)["count"].arg(QString::number(shown), QString::number(total));
}

}  // namespace carvela
