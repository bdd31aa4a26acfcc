/*
 * Selects the requests a list shows and derives the status, transport number and actions of a row.
 * The drafts list and the confirmed list put the rows through different tests. filter.query must
 * already have gone through appliedQuery(), because requestSelected() folds only the row's side.
 */
#include "core/requests/request_list.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/transport_identifiers.h"
#include "core/i18n/search_fold.h"

namespace carvela {

QString appliedQuery(const QString& typed) {
    return foldForSearch(typed.trimmed());
}

bool requestSelected(const Row& row, const RequestListFilter& filter) {
    if (filter.drafts) {
        if (!isDraft(row)) {
            return false;
        }
    } else if (!flag(row.find(QStringLiteral("Marcado"))) ||
               flag(row.find(QStringLiteral("Rejeitado")))) {
        return false;
    }
    if (!filter.query.isEmpty()) {
        // The search covers the values of all entries in the row, not a chosen few.
        QStringList values;
        values.reserve(row.size());
        for (const auto& entry : row.entries()) {
            values.append(entry.second);
        }
        if (!foldForSearch(values.join(QLatin1Char(' '))).contains(filter.query)) {
            return false;
        }
    }
    // Guide and order number narrow the confirmed list only.
    return filter.drafts || matchesTransportIdentifiers(row, filter.guide, filter.orderNumber);
}

QList<int> selectRequests(const QList<Row>& rows, const RequestListFilter& filter) {
    QList<int> shown;
    for (int i = 0; i < rows.size(); ++i) {
        if (requestSelected(rows.at(i), filter)) {
            shown.append(i);
        }
    }
    return shown;
}

qint64 agendaNumber(const Row& row) {
    bool ok = false;
    const qint64 number = row.value(QStringLiteral("Agenda")).trimmed().toLongLong(&ok);
    // Empty or non-numeric text gives 0, which the callers treat as no transport number.
    return ok ? number : 0;
}

QString requestStatus(const Row& row, const ClientTexts& texts) {
    // The order matters: a rejection outranks the rest, and Validado counts as registered even
    // without an Agenda number.
    if (flag(row.find(QStringLiteral("Rejeitado")))) {
        return texts[QStringLiteral("rejected")];
    }
    if (flag(row.find(QStringLiteral("Validado")))) {
        return texts[QStringLiteral("registered")];
    }
    if (agendaNumber(row) < 1) {
        return texts[isDraft(row) ? QStringLiteral("draft") : QStringLiteral("required")];
    }
    return texts[QStringLiteral("registered")];
}

RequestActions requestActions(const Row& row, bool drafts) {
    // A row that is not a draft falls through to the transport test even when drafts is set.
    if (drafts && isDraft(row)) {
        return RequestActions::Draft;
    }
    return agendaNumber(row) > 0 ? RequestActions::View : RequestActions::None;
}

QString shownCountry(const QString& code) {
    return code.trimmed().toUpper();
}

}  // namespace carvela
