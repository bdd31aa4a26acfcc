/*
 * Filters a row by two optional search texts, both of which must match when given.
 */
#include "core/backoffice/transport_identifiers.h"

#include <QRegularExpression>

namespace carvela {

bool matchesTransportIdentifiers(const Row& row, const QString& guide, const QString& orderNumber) {
    static const QRegularExpression leadingHash(QStringLiteral("^#\\s*"));
    QString order = orderNumber.trimmed();
    if (order.startsWith(QLatin1Char('#'))) {
        // " # 45" becomes "45", which also matches an Agenda of "1452"; a lone "#" becomes empty
        // and filters nothing.
        order.remove(leadingHash);
    }
    const QString wanted = guide.trimmed().toLower();
    if (!order.isEmpty() && !row.value(QStringLiteral("Agenda")).contains(order)) {
        return false;
    }
    return wanted.isEmpty() ||
           row.value(QStringLiteral("Guia_Transporte")).toLower().contains(wanted);
}

}  // namespace carvela
