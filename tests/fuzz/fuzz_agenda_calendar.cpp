// The agenda's calendar file: any transports, written as iCalendar and parsed
// back with libical, give one event per transport with a loading date, in
// order, each without a parse error, with its UID, its summary (the route as
// written, less the control characters TEXT cannot hold) and its first day;
// no physical line is longer than 75 octets. Fields of a row are split at
// the byte 0x1F (number, origin city, destination city, loading date,
// unloading date, guide), rows at 0x1E.
#include "core/transports/agenda_calendar.h"
#include "fuzz_support.h"

#include <libical/ical.h>

#include <memory>

using namespace carvela;
using namespace carvela::fuzz;

namespace {

// A TEXT value as a reader gets it back: line breaks as line feeds, other
// control characters gone, a lone surrogate as U+FFFD.
QString readBack(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            out += QLatin1Char('\n');
        } else if (c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029)) {
            out += QLatin1Char('\n');
        } else if (c == QLatin1Char('\t') || (c.unicode() >= 0x20 && c.unicode() != 0x7F)) {
            out += c;
        }
    }
    return QString::fromUtf8(out.toUtf8());
}

// The summary as the agenda words it: "#number city → city".
QString summaryOf(const Row& row) {
    const QString number = row.value(QStringLiteral("Agenda")).trimmed();
    const QString route = row.value(QStringLiteral("Cidade_Origem")).trimmed() +
                          QStringLiteral(" → ") +
                          row.value(QStringLiteral("Cidade_Destino")).trimmed();
    return number.isEmpty() ? route : QStringLiteral("#") + number + QLatin1Char(' ') + route;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kFields[] = {"Agenda",      "Cidade_Origem", "Cidade_Destino",
                                          "Data_Origem", "Data_Destino",  "Guia_Transporte"};
    QList<Row> rows;
    for (const QByteArray& line : bytes(data, size).split('\x1e')) {
        const QList<QByteArray> parts = line.split('\x1f');
        Row row;
        for (qsizetype f = 0; f < qsizetype(std::size(kFields)); ++f) {
            if (f < parts.size()) {
                row.set(QString::fromLatin1(kFields[f]), QString::fromUtf8(parts.at(f)));
            }
        }
        rows.append(row);
    }
    const AgendaCalendarOptions options{QStringLiteral("ATL01"), QStringLiteral("PT"),
                                        QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC)};
    const AgendaCalendar calendar = agendaCalendar(rows, options);
    check(calendar.events + calendar.skipped == rows.size(), "every row is an event or skipped");

    for (const QByteArray& physical : calendar.text.split('\n')) {
        check(physical.size() <= 76, "no line longer than 75 octets and its CR");
    }
    check(QString::fromUtf8(calendar.text).toUtf8() == calendar.text, "the file is UTF-8");

    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> parsed(
        icalparser_parse_string(calendar.text.constData()), icalcomponent_free);
    check(parsed != nullptr, "the file parses");
    check(icalcomponent_isa(parsed.get()) == ICAL_VCALENDAR_COMPONENT, "one calendar");
    qsizetype at = 0;
    int events = 0;
    for (icalcomponent* event =
             icalcomponent_get_first_component(parsed.get(), ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(parsed.get(), ICAL_VEVENT_COMPONENT)) {
        ++events;
        check(icalcomponent_count_errors(event) == 0, "an event parses without errors");
        // The row of this event: the next one with a loading date.
        while (at < rows.size() &&
               !answerMoment(rows.at(at).value(QStringLiteral("Data_Origem")))) {
            ++at;
        }
        check(at < rows.size(), "no more events than rows with a loading date");
        const Row& row = rows.at(at++);
        check(QString::fromUtf8(icalcomponent_get_uid(event)) == transportUid(row, options.company),
              "the UID is the transport's");
        // libical drops the blanks that begin or end a value (a route without
        // an origin or a destination).
        QString summary = readBack(summaryOf(row));
        while (summary.endsWith(QLatin1Char(' ')) || summary.endsWith(QLatin1Char('\t'))) {
            summary.chop(1);
        }
        while (summary.startsWith(QLatin1Char(' ')) || summary.startsWith(QLatin1Char('\t'))) {
            summary.remove(0, 1);
        }
        check(QString::fromUtf8(icalcomponent_get_summary(event)) == summary,
              "the summary reads back as written");
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const QDate first = answerMoment(row.value(QStringLiteral("Data_Origem")))->date;
        check(QDate(start.year, start.month, start.day) == first, "the event starts on loading");
    }
    check(events == calendar.events, "one event per transport with a loading date");
    return 0;
}
