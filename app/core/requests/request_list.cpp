/*
 * Decides which requests the drafts or the confirmed list shows, and which status, buttons and
 * country code go with a row. The selection rule exists twice: requestSelected works it out for a
 * single row, while RequestRows prepares search text and list flags in its constructor and select
 * reads them. selectRequests builds a temporary RequestRows for one query. A change to the rule
 * has to be made in both forms, or they will disagree.
 */
#include "core/requests/request_list.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/transport_identifiers.h"
#include "core/i18n/search_fold.h"

#include <QStringList>

namespace carvela {

QString appliedQuery(const QString& typed) {
    return foldForSearch(typed.trimmed());
}

namespace {

QString joinedValues(const Row& row) {
    QStringList values;
    values.reserve(row.size());
    for (const auto& entry : row.entries()) {
        values.append(entry.second);
    }
    // The blank lets a query that itself holds a blank match across two neighbouring values.
    return values.join(QLatin1Char(' '));
}

bool confirmedRequest(const Row& row) {
    return flag(row.find(QStringLiteral("Marcado"))) &&
           !flag(row.find(QStringLiteral("Rejeitado")));
}

// The rules of a list but the search.
bool listKeeps(const Row& row, const RequestListFilter& filter) {
    if (filter.drafts) {
        return isDraft(row);
    }
    return confirmedRequest(row) &&
           matchesTransportIdentifiers(row, filter.guide, filter.orderNumber);
}

}  // namespace

bool requestSelected(const Row& row, const RequestListFilter& filter) {
    // Only the row's side is folded here, so filter.query has to come from appliedQuery.
    if (!filter.query.isEmpty() && !foldForSearch(joinedValues(row)).contains(filter.query)) {
        return false;
    }
    return listKeeps(row, filter);
}

QList<int> selectRequests(const QList<Row>& rows, const RequestListFilter& filter) {
    return RequestRows(rows).select(filter);
}

// m_search and m_lists are filled in the order of m_rows, so one index addresses the same row in
// all three.
RequestRows::RequestRows(QList<Row> rows) : m_rows(std::move(rows)) {
    m_lists.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        m_search.append(joinedValues(row));
        m_lists.append(
            quint8((isDraft(row) ? kDraft : 0) | (confirmedRequest(row) ? kConfirmed : 0)));
    }
    m_search.squeeze();
}

QList<int> RequestRows::select(const RequestListFilter& filter, const QList<int>* within) const {
    // The query is folded already; folding it again changes nothing.
    QList<int> shown = m_search.matching(SearchIndex::needle(filter.query), within);
    const bool identifiers = !filter.guide.isEmpty() || !filter.orderNumber.isEmpty();
    shown.removeIf([&](int index) {
        if (filter.drafts) {
            return (m_lists.at(index) & kDraft) == 0;
        }
        return (m_lists.at(index) & kConfirmed) == 0 ||
               (identifiers &&
                !matchesTransportIdentifiers(m_rows.at(index), filter.guide, filter.orderNumber));
    });
    return shown;
}

qint64 agendaNumber(const Row& row) {
    bool ok = false;
    // Text such as "12a" fails the conversion and gives 0, but "-3" gives -3, so callers test for
    // below 1 or above 0.
    const qint64 number = row.value(QStringLiteral("Agenda")).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

QString requestStatus(const Row& row, const ClientTexts& texts) {
    // The order decides: a rejected row stays rejected even with Agenda 15, and a validated one is
    // registered even without a number.
    if (flag(row.find(QStringLiteral("Rejeitado")))) {
        return texts["rejected"];
    }
    if (flag(row.find(QStringLiteral("Validado")))) {
        return texts["registered"];
    }
    if (agendaNumber(row) < 1) {
        return isDraft(row) ? texts["draft"] : texts["required"];
    }
    return texts["registered"];
}

RequestActions requestActions(const Row& row, bool drafts) {
    // A draft looked at outside the drafts list falls through to its agenda number, so Agenda 7
    // gives View there.
    if (drafts && isDraft(row)) {
        return RequestActions::Draft;
    }
    return agendaNumber(row) > 0 ? RequestActions::View : RequestActions::None;
}

QString shownCountry(const QString& code) {
    return code.trimmed().toUpper();
}

}  // namespace carvela
