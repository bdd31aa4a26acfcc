/*
 * Picks a table's list in two steps: readCode settles which code to read under the table's rule,
 * then textList fetches that list by reference, without copying.
 */
#include "core/i18n/text_table.h"

#include "core/i18n/languages.h"

namespace carvela {

QString readCode(const TextLists& lists, TextRule rule, const QString& language) {
    QString code = languageCode(language);
    // Substitution precedes the lookup, so a Common table's own "US" list is never read; without a
    // "GB" list, "US" ends at "PT".
    if (rule == TextRule::Common) {
        if (code == QLatin1String("US")) {
            code = QStringLiteral("GB");
        } else if (code == QLatin1String("BR")) {
            code = QStringLiteral("PT");
        }
    }
    if (lists.contains(code)) {
        return code;
    }
    return rule == TextRule::Exact ? QString(otherCodes) : QStringLiteral("PT");
}

const QStringList& textList(const TextLists& lists, TextRule rule, const QString& language) {
    const auto it = lists.constFind(readCode(lists, rule, language));
    Q_ASSERT(it != lists.constEnd());
    static const QStringList none;
    return it != lists.constEnd() ? *it : none;
}

}  // namespace carvela
