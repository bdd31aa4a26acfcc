#pragma once

#include "core/backoffice/row.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace carvela {

// What goes into an agenda's calendar file besides the rows.
struct AgendaCalendarOptions {
    QString company;   // the Session's Empresa: the UIDs are unique per customer
    QString language;  // captions of the descriptions (a Lingua value)
    QDateTime stamp;   // DTSTAMP of every event (the moment of the export)
};

// An iCalendar file (RFC 5545) of the agenda's transports.
struct AgendaCalendar {
    QByteArray text;  // UTF-8, CRLF line ends, lines folded at 75 octets
    int events = 0;   // one per transport with a readable loading date
    int skipped = 0;  // transports without one: nothing to place in a calendar
};

// One VEVENT per row, in the rows' order: the route as SUMMARY, cargo,
// quantity and guide as DESCRIPTION, the loading place as LOCATION, loading
// to unloading as all-day dates, or as local times where the answer has
// them. A transport keeps its UID across exports, so importing the file
// again updates the events instead of adding them a second time.
AgendaCalendar agendaCalendar(const QList<Row>& rows, const AgendaCalendarOptions& options);

// The UID of a transport: its number (else its guide) with the customer's
// code; a row with neither gets a digest of its values.
QString transportUid(const Row& row, const QString& company);

// A date value of an answer: "yyyy-mm-dd", optionally followed by "T" or a
// blank and a time "hh:mm[:ss[.fff]]". A time of exactly midnight counts as
// none (date-only values often arrive as "…T00:00:00").
struct AnswerMoment {
    QDate date;
    std::optional<QTime> time;
};
std::optional<AnswerMoment> answerMoment(const QString& value);

// TEXT escaping of RFC 5545 3.3.11: "\" ";" "," and line breaks; other
// control characters are dropped.
QString calendarText(const QString& text);

// A content line folded at 75 octets (RFC 5545 3.1), never inside a UTF-8
// sequence, with CRLF after every physical line.
QByteArray foldedLine(const QString& line);

}  // namespace carvela
