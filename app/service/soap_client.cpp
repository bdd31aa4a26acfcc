/*
 * Reduces a language tag to an upper-case code by testing the special cases in order before the
 * general rule.
 */
#include "service/soap_client.h"

namespace carvela {

QString CustomerSoap::languageCode(const QString& language) {
    QString t = language;
    // Done before the comparisons, so that "es_ca" matches "ES-CA".
    t.replace(QLatin1Char('_'), QLatin1Char('-'));
    t = t.toUpper();
    if (t.startsWith(QLatin1String("EN"))) {
        return t.contains(QLatin1String("US")) ? QStringLiteral("US") : QStringLiteral("GB");
    }
    if (t == QLatin1String("ES-CA") || t.startsWith(QLatin1String("CA"))) {
        return QStringLiteral("CA");
    }
    if (t == QLatin1String("ES-GL") || t == QLatin1String("ES-GA") ||
        t.startsWith(QLatin1String("GL"))) {
        return QStringLiteral("GL");
    }
    if (t == QLatin1String("EK") || t == QLatin1String("ES-EK") ||
        t.startsWith(QLatin1String("EU"))) {
        return QStringLiteral("EU");
    }
    if (t.isEmpty()) {
        return QStringLiteral("PT");
    }
    // "fr_CA" is "FR-CA" here: the dash at 2 leaves "FR". Without a dash the whole text stays.
    const qsizetype dash = t.indexOf(QLatin1Char('-'));
    return dash < 0 ? t : t.left(dash);
}

}  // namespace carvela
