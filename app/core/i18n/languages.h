#pragma once

#include <QList>
#include <QLocale>
#include <QString>

namespace carvela {

// The language code of a tag or a code: "pt-PT" and "pt_BR" give "PT",
// "en-US" gives "US", "ES-GA" gives "GL", "" gives "PT".
QString languageCode(const QString& language);

struct Language {
    QString tag;    // "pt-PT"
    QString label;  // "Português"
    QString code;   // "PT"
};

// The fifteen interface languages, in the order the Settings screen lists them.
const QList<Language>& interfaceLanguages();

// The supported locales of the application frame, in their fixed order.
const QList<QLocale>& supportedLocales();

// The locale of a language code (after languageCode); pt-PT for
// any code without one of its own.
QLocale localeOfCode(const QString& code);

// The BCP 47 tag of a locale as the app writes it ("pt-PT").
QString localeTag(const QLocale& locale);

}  // namespace carvela
