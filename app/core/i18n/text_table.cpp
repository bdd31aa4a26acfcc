/*
 * Finds a text in two steps: tableList picks the list for a language, then the position, given
 * directly or found from the key, picks the text in it. singleText stands apart and uses neither
 * substitution nor the Portuguese list.
 */
#include "core/i18n/text_table.h"

#include "core/i18n/languages.h"

namespace carvela {

const QStringList& tableList(const TextTableData& table, const QString& language,
                             CodeSubstitution substitution) {
    QString code = languageCode(language);
    if (substitution == CodeSubstitution::UsAndBr) {
        if (code == QLatin1String("US")) {
            code = QStringLiteral("GB");
        } else if (code == QLatin1String("BR")) {
            code = QStringLiteral("PT");
        }
    }
    // The fallback applies after substitution: "US" looks for "GB", and if the table has no "GB"
    // list it reads "PT". The reference returned points into the table, so it is valid only while
    // the table lives unchanged.
    auto it = table.texts.constFind(code);
    if (it == table.texts.constEnd()) {
        it = table.texts.constFind(QStringLiteral("PT"));
    }
    Q_ASSERT(it != table.texts.constEnd());
    return *it;
}

QString tableText(const TextTableData& table, const QString& language, qsizetype position,
                  CodeSubstitution substitution) {
    const QStringList& list = tableList(table, language, substitution);
    Q_ASSERT(position >= 0 && position < list.size());
    // Where assertions are compiled out, value() gives an empty string for a position out of
    // range, including the -1 of an unknown key.
    return list.value(position);
}

QString tableText(const TextTableData& table, const QString& language, const QString& key,
                  CodeSubstitution substitution) {
    const qsizetype position = table.keys.indexOf(key);
    Q_ASSERT_X(position >= 0, "tableText", qPrintable(key));
    return tableText(table, language, position, substitution);
}

QString singleText(const QHash<QString, QString>& byCode, const QString& language,
                   const QString& english) {
    return byCode.value(languageCode(language), english);
}

}  // namespace carvela
