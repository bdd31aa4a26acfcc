#pragma once

#include "core/backoffice/row.h"
#include "core/i18n/search_index.h"
#include "core/transports/status_texts.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace carvela {

// The filters of the transport list; the texts are already in the form they
// are compared in (see TransportHistoryPage).
struct TransportFilter {
    QString search{};       // trimmed; compared folded (foldForSearch)
    QString orderNumber{};  // trimmed
    QString guide{};        // trimmed
    QString status{};       // a raw `Estado`, empty for all
    std::optional<QDate> selectedDay{};

    bool operator==(const TransportFilter&) const = default;
};

struct StatusOption {
    QString value;  // empty for "all"
    QString caption;
    bool operator==(const StatusOption&) const = default;
};

// The rows of one read, with the folded text (foldForSearch) the free search looks in.
// The search text is made once per read, not once per keystroke.
class TransportRows {
public:
    TransportRows() = default;
    explicit TransportRows(QList<Row> rows);

    // The rows as read, without the search text, so that a long read shows
    // at once; withIndex() makes the indexed rows from them meanwhile, on a
    // worker thread. Until then a free search makes the text for itself.
    static TransportRows unindexed(QList<Row> rows);
    bool indexed() const { return m_indexed; }
    // The same rows, in the same order, with their search text.
    TransportRows withIndex() const;

    const QList<Row>& rows() const { return m_rows; }
    qsizetype size() const { return m_rows.size(); }
    const Row& at(qsizetype index) const { return m_rows.at(index); }

    // Positions of the rows that pass the filter, in the service's order.
    // `within`, when given, holds the positions that passed a filter at most
    // as narrow as this one (for example one letter less of search text).
    QList<int> filter(const TransportFilter& filter, const QList<int>* within = nullptr) const;
    bool passes(qsizetype index, const TransportFilter& filter) const;

    // statusOptions() of these rows, from the codes found once.
    QList<StatusOption> statusOptions(const QString& initialStatus, const StatusTexts& statuses,
                                      const QString& allCaption) const;

    // Bytes held by the rows and their search text (benchmarks).
    qsizetype memoryUsage() const;

private:
    // The filters but the free search.
    bool passesChoices(qsizetype index, const TransportFilter& filter) const;

    // The index a free search looks in: the rows' own, or, before they have
    // one, one made into `made` now.
    const SearchIndex& searchIndex(SearchIndex& made) const;

    QList<Row> m_rows;
    SearchIndex m_search;  // each row's values joined by blanks
    bool m_indexed = true;
    // Each status code in the order of its first row, with its last row;
    // found once per read, as the status options are offered on every keystroke.
    QList<QPair<QString, qsizetype>> m_statusCodes;
};

// True when every row that passes `narrower` also passes `wider`: the same
// filter except that the search, order number or guide only grew.
bool filterNarrows(const TransportFilter& wider, const TransportFilter& narrower);

// The status code of a completed transport, the history's first filter.
inline const QString kCompletedStatus = QStringLiteral("F");

// The options of the status drop-down: "all" first, then each code in the
// order of its first row, captioned by the label of its last row; with the
// initial status "F", "F" is always offered as the "completed" label.
QList<StatusOption> statusOptions(const QList<Row>& rows, const QString& initialStatus,
                                  const StatusTexts& statuses, const QString& allCaption);

// A period of days, both ends included.
struct Period {
    QDate start;
    QDate end;
    bool operator==(const Period&) const = default;
};

// The day with the same day number `months` months earlier; days beyond the
// end of that month carry over into the next (31 May less three months is
// 3 March, or 2 March in a leap year).
QDate monthsBefore(const QDate& day, int months);
// From the same day three months back up to tomorrow.
Period historyPeriod(const QDate& today);
// The first to the last day of the day's month.
Period monthPeriod(const QDate& day);

}  // namespace carvela
