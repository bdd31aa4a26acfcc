#pragma once

#include "core/backoffice/row.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/search_index.h"

#include <QList>
#include <QString>

namespace carvela {

// Which requests a list shows; the texts as the inputs hold them.
struct RequestListFilter {
    bool drafts = true;
    QString query{};        // applied search: trimmed, folded for search
    QString orderNumber{};  // confirmed list only, matched against Agenda
    QString guide{};        // confirmed list only
    bool operator==(const RequestListFilter&) const = default;
};

// The search query as it is applied: trimmed and folded (foldForSearch).
QString appliedQuery(const QString& typed);

// The drafts list keeps drafts; the confirmed list keeps rows marked by the
// customer and not rejected, narrowed by order number and guide. Both keep
// rows whose values, joined by blanks, contain the query.
bool requestSelected(const Row& row, const RequestListFilter& filter);
// Positions of the selected rows, in the back office's order.
QList<int> selectRequests(const QList<Row>& rows, const RequestListFilter& filter);

// The rows of one read with their search text, folded once per read rather
// than once per keystroke.
class RequestRows {
public:
    RequestRows() = default;
    explicit RequestRows(QList<Row> rows);

    const QList<Row>& rows() const { return m_rows; }
    // Positions of the selected rows (requestSelected), in the back office's
    // order. within, when given, holds the only rows to look at: those a
    // filter at most as narrow selected (the same but a shorter query).
    QList<int> select(const RequestListFilter& filter, const QList<int>* within = nullptr) const;

private:
    static constexpr quint8 kDraft = 1;      // in the drafts list
    static constexpr quint8 kConfirmed = 2;  // in the confirmed list, before the identifiers

    QList<Row> m_rows;
    SearchIndex m_search;   // each row's values joined by blanks
    QList<quint8> m_lists;  // the lists each row belongs to, found once per read
};

// Agenda as an integer: 0 when empty or not a number.
qint64 agendaNumber(const Row& row);

// Rejected, registered, draft or required.
QString requestStatus(const Row& row, const ClientTexts& texts);

// The buttons of a row: continue and cancel for a draft in the drafts list,
// view for a scheduled transport, else none.
enum class RequestActions { Draft, View, None };
RequestActions requestActions(const Row& row, bool drafts);

// A country code as the confirmed list shows it: trimmed, upper-cased.
QString shownCountry(const QString& code);

}  // namespace carvela
