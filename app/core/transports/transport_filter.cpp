/*
 * Keeps a list of transports ready for filtering, and derives from it the status choices and the
 * date periods to ask for. A TransportRows holds the rows, the status codes found in them and,
 * unless made by unindexed(), a search index whose positions are the row numbers. filter() narrows
 * by search text first and then by identifiers, status and day, and returns row numbers rather
 * than rows. Those numbers are valid only for the list they came from, and a previous result can
 * be passed back as the starting set.
 */
#include "core/transports/transport_filter.h"

#include "core/backoffice/client_service.h"

#include "core/backoffice/transport_identifiers.h"
#include "core/i18n/search_fold.h"
#include "core/i18n/search_index.h"

#include <QHash>
#include <QSet>
#include <numeric>

namespace carvela {

namespace {

// Joins the values of a row, not its field names. The blank between them stops neighbours from
// running together: "12" and "34" give "12 34", not "1234". The length is added up first so that
// the text is allocated once.
QString searchText(const Row& row) {
    qsizetype length = 0;
    for (const auto& entry : row.entries()) {
        length += entry.second.size() + 1;
    }
    QString joined;
    joined.reserve(length);
    for (qsizetype i = 0; i < row.entries().size(); ++i) {
        if (i > 0) {
            joined += QLatin1Char(' ');
        }
        joined += row.entries().at(i).second;
    }
    return joined;
}

// Each status code in the order of its first row, with its last row.
QList<QPair<QString, qsizetype>> statusCodesOf(const QList<Row>& rows) {
    QList<QPair<QString, qsizetype>> codes;
    QHash<QString, qsizetype> position;
    const QString estado = QStringLiteral("Estado");
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QString code = rows.at(index).value(estado);
        if (code.isEmpty()) {
            continue;
        }
        auto it = position.find(code);
        if (it == position.end()) {
            position.insert(code, codes.size());
            codes.append({code, index});
        } else {
            // The map gives the code's place in the list, so a repeat moves only its last row and
            // keeps the order. Codes A, B, A give (A, 2) and (B, 1).
            codes[*it].second = index;
        }
    }
    return codes;
}

// Every row is appended, even one without text, because a position in the index has to equal the
// row number.
SearchIndex searchIndexOf(const QList<Row>& rows) {
    SearchIndex index;
    for (const auto& row : rows) {
        index.append(searchText(row));
    }
    index.squeeze();
    return index;
}

// A text with a capacity of 10 counts as 16 + 11 * 2 = 38 bytes.
qsizetype stringBytes(const QString& text) {
    // The shared header of a non-empty text plus its characters and terminator.
    return text.isEmpty() ? 0 : 16 + (text.capacity() + 1) * qsizetype(sizeof(QChar));
}

}  // namespace

TransportRows::TransportRows(QList<Row> rows) {
    // Field names and most values (states, countries, cities, dates, cargo
    // types) repeat from row to row: one shared copy of each keeps a long
    // history within a small multiple of its answer's size.
    QSet<QString> texts;
    const auto shared = [&texts](const QString& text) {
        // Inserting a text that is already in the set gives back the first copy, so equal texts
        // end up sharing one buffer.
        return text.isEmpty() ? text : *texts.insert(text);
    };
    m_rows.reserve(rows.size());
    for (Row& row : rows) {
        Row compact;
        compact.reserve(row.size());
        for (const auto& [key, value] : row.entries()) {
            compact.set(shared(key), shared(value));
        }
        m_rows.append(std::move(compact));
        // Lets go of the source row as soon as it is copied, so that the old and the compact list
        // don't both stay complete in memory. The list is a by-value parameter, so the caller's
        // own rows are untouched.
        row = Row();
    }
    m_search = searchIndexOf(m_rows);
    m_statusCodes = statusCodesOf(m_rows);
}

// Skips both the sharing of texts and the search index, but still collects the status codes, so
// statusOptions() works the same on such a list.
TransportRows TransportRows::unindexed(QList<Row> rows) {
    TransportRows unindexed;
    unindexed.m_rows = std::move(rows);
    unindexed.m_statusCodes = statusCodesOf(unindexed.m_rows);
    unindexed.m_indexed = false;
    return unindexed;
}

TransportRows TransportRows::withIndex() const {
    return m_indexed ? *this : TransportRows(m_rows);
}

// Returns either the stored index or one built into the caller's object, so that object must live
// as long as the reference is used.
const SearchIndex& TransportRows::searchIndex(SearchIndex& made) const {
    if (m_indexed) {
        return m_search;
    }
    made = searchIndexOf(m_rows);
    return made;
}

bool TransportRows::passes(qsizetype index, const TransportFilter& filter) const {
    const QByteArray needle = SearchIndex::needle(filter.search);
    SearchIndex made;
    // An empty needle is tested first, which spares an unindexed list from building an index. With
    // a search text such a list builds one on each call here, whereas filter() builds one for all
    // rows.
    return (needle.isEmpty() || searchIndex(made).contains(index, needle)) &&
           passesChoices(index, filter);
}

bool TransportRows::passesChoices(qsizetype index, const TransportFilter& filter) const {
    const Row& row = m_rows.at(index);
    if (!matchesTransportIdentifiers(row, filter.guide, filter.orderNumber)) {
        return false;
    }
    if (!filter.status.isEmpty() && row.value(QStringLiteral("Estado")) != filter.status) {
        return false;
    }
    return !filter.selectedDay ||
           row.value(QStringLiteral("Data_Origem")) == isoDate(*filter.selectedDay);
}

QList<int> TransportRows::filter(const TransportFilter& filter, const QList<int>* within) const {
    // The text first, over the whole list at once; the choices then only
    // look at the rows it kept.
    const QByteArray needle = SearchIndex::needle(filter.search);
    QList<int> shown;
    if (!needle.isEmpty()) {
        SearchIndex made;
        // The numbers in the starting set must belong to this list, since they are later used to
        // fetch rows directly.
        shown = searchIndex(made).matching(needle, within);
    } else if (within) {
        shown = *within;
    } else {
        shown.resize(m_rows.size());
        std::iota(shown.begin(), shown.end(), 0);
    }
    // With none of the four choices set, the pass over the rows is left out.
    const bool choices = !filter.guide.isEmpty() || !filter.orderNumber.isEmpty() ||
                         !filter.status.isEmpty() || filter.selectedDay;
    if (choices) {
        shown.removeIf([&](int index) { return !passesChoices(index, filter); });
    }
    return shown;
}

qsizetype TransportRows::memoryUsage() const {
    qsizetype bytes = m_rows.capacity() * qsizetype(sizeof(Row)) + m_search.memoryUsage();
    // Texts shared between rows (the field names, repeated values) count once.
    QSet<const void*> counted;
    // Texts that share a buffer have the same data address, so the address tells whether one was
    // counted already.
    const auto text = [&](const QString& value) {
        if (!value.isEmpty() && !counted.contains(value.constData())) {
            counted.insert(value.constData());
            bytes += stringBytes(value);
        }
    };
    for (const auto& row : m_rows) {
        bytes += row.entries().capacity() * qsizetype(sizeof(Row::Entry));
        for (const auto& entry : row.entries()) {
            text(entry.first);
            text(entry.second);
        }
    }
    return bytes;
}

// Tells whether the new filter can only keep rows that the old one kept. Status and day must be
// equal: going from no status to a chosen one answers false, although it also narrows. An empty
// old text is contained in any new one.
bool filterNarrows(const TransportFilter& wider, const TransportFilter& narrower) {
    // Each identifier only narrows when the new text still contains the old one
    // in the form it is compared in; the order number loses its "#" first.
    const auto orderCore = [](const QString& order) {
        // Trims on both sides of the "#", so " # 123 " becomes "123" and an earlier "12" still
        // counts as contained.
        QString core = order.trimmed();
        if (core.startsWith(QLatin1Char('#'))) {
            core = core.mid(1).trimmed();
        }
        return core;
    };
    return wider.status == narrower.status && wider.selectedDay == narrower.selectedDay &&
           foldForSearch(narrower.search).contains(foldForSearch(wider.search)) &&
           narrower.guide.trimmed().toLower().contains(wider.guide.trimmed().toLower()) &&
           orderCore(narrower.orderNumber).contains(orderCore(wider.orderNumber));
}

namespace {

// Only the last row of each code gives a caption, so only those are labelled.
QList<StatusOption> optionsOf(const QList<Row>& rows, const QList<QPair<QString, qsizetype>>& codes,
                              const QString& initialStatus, const StatusTexts& statuses,
                              const QString& allCaption) {
    const bool finishedFirst = initialStatus == kCompletedStatus;
    QList<StatusOption> options;
    options.reserve(codes.size() + 2);
    // The entry for all statuses has an empty value, which passesChoices() takes as no status
    // filter.
    options.append({QString(), allCaption});
    for (const auto& [code, last] : codes) {
        options.append({code, statuses.label(rows.at(last))});
    }
    if (finishedFirst) {
        const QString completed = statuses["completed"];
        // The search starts after the entry for all statuses. A completed status found in the rows
        // gets the translated caption; otherwise it is appended, so the initial status has an
        // entry even when the list is empty.
        auto it = std::find_if(options.begin() + 1, options.end(), [](const StatusOption& option) {
            return option.value == kCompletedStatus;
        });
        if (it != options.end()) {
            it->caption = completed;
        } else {
            options.append({kCompletedStatus, completed});
        }
    }
    return options;
}

}  // namespace

QList<StatusOption> statusOptions(const QList<Row>& rows, const QString& initialStatus,
                                  const StatusTexts& statuses, const QString& allCaption) {
    return optionsOf(rows, statusCodesOf(rows), initialStatus, statuses, allCaption);
}

QList<StatusOption> TransportRows::statusOptions(const QString& initialStatus,
                                                 const StatusTexts& statuses,
                                                 const QString& allCaption) const {
    return optionsOf(m_rows, m_statusCodes, initialStatus, statuses, allCaption);
}

QDate monthsBefore(const QDate& day, int months) {
    // Month arithmetic that carries, as a calendar does with day overflow.
    const int total = day.year() * 12 + (day.month() - 1) - months;
    // Integer division rounds towards zero, so negative totals are shifted to round down: -1 gives
    // year -1 and month 12.
    const int year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = total - year * 12 + 1;
    // Counting days from the first of the month lets an overflow carry on. Three months before 31
    // May 2024 is 1 February plus 30 days, so 2 March, where QDate::addMonths would stop at 29
    // February.
    return QDate(year, month, 1).addDays(day.day() - 1);
}

// Ends on tomorrow's date, not today's: for 31 May 2024 the period is 2 March to 1 June.
Period historyPeriod(const QDate& today) {
    return {monthsBefore(today, 3), today.addDays(1)};
}

Period monthPeriod(const QDate& day) {
    const QDate first(day.year(), day.month(), 1);
    // Stepping back one day from the next month's first finds the last day whatever the month's
    // length, such as 29 February in 2024.
    return {first, first.addMonths(1).addDays(-1)};
}

}  // namespace carvela
