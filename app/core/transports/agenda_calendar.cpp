/*
 * Writes transport rows as an iCalendar text, one event for each row with a readable loading date.
 * agendaCalendar looks up captions and formats once, then for each row parses the dates with
 * answerMoment, composes UID, summary, place and description, and passes the lines to foldedLine,
 * which encodes, folds and ends them. Values from the rows go through calendarText first: escaping
 * adds characters, so it has to come before the fold counts bytes.
 */
#include "core/transports/agenda_calendar.h"

#include "core/i18n/app_formats.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/request_texts.h"
#include "core/transports/status_texts.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringList>

namespace carvela {

namespace {

// The iCalendar limit for one line in bytes, its line break not counted.
constexpr int kLineOctets = 75;

// A UID part: letters, digits, "." and "-" as they are; every other byte of
// its UTF-8 as "_XX", so that two different numbers never share a UID.
QString uidPart(const QString& text) {
    QString result;
    for (const char byte : text.toUtf8()) {
        // Without the cast, a byte above 0x7F could be negative where char is signed, and uint(c)
        // would then print eight hex digits instead of two.
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '-') {
            result += QLatin1Char(char(c));
        } else {
            // "12/3" becomes "12_2F3". The underscore is escaped as well, to "_5F", so a literal
            // "_2F" in a number cannot pass for an escaped slash.
            result += QStringLiteral("_%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return result;
}

QString dateValue(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString dateTimeValue(const QDate& date, const QTime& time) {
    // No zone suffix, so a calendar reads 08:30 as 08:30 local time wherever it is opened.
    return dateValue(date) + QLatin1Char('T') + time.toString(QStringLiteral("HHmmss"));
}

// "Name, City, CC" without the parts that are empty.
QString place(const Row& row, const QString& side) {
    // side completes the column names: "Origem" gives Nome_Origem, Cidade_Origem and Pais_Origem.
    // Without a city the result is "Name, CC", with no stray comma.
    QStringList parts;
    for (const QString& field :
         {QStringLiteral("Nome_"), QStringLiteral("Cidade_"), QStringLiteral("Pais_")}) {
        const QString value = row.value(field + side).trimmed();
        if (!value.isEmpty()) {
            parts.append(field == QLatin1String("Pais_") ? value.toUpper() : value);
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString cityOrName(const Row& row, const QString& side) {
    const QString city = row.value(QStringLiteral("Cidade_") + side).trimmed();
    return city.isEmpty() ? row.value(QStringLiteral("Nome_") + side).trimmed() : city;
}

QString summary(const Row& row) {
    const QString number = row.value(QStringLiteral("Agenda")).trimmed();
    // Agenda 42 from Porto to Lisboa gives "#42 Porto → Lisboa"; a side without a city shows its
    // name instead.
    const QString route = cityOrName(row, QStringLiteral("Origem")) + QStringLiteral(" → ") +
                          cityOrName(row, QStringLiteral("Destino"));
    return number.isEmpty() ? route : QStringLiteral("#") + number + QLatin1Char(' ') + route;
}

// The captions of a description, looked up once per file.
struct DescriptionCaptions {
    QString cargo, quantity, guide, status, destination;
};

QString description(const Row& row, const DescriptionCaptions& captions,
                    const StatusTexts& statuses, const AppFormats& formats) {
    QStringList lines;
    auto add = [&lines](const QString& caption, const QString& value) {
        if (!value.trimmed().isEmpty()) {
            lines.append(caption + QStringLiteral(": ") + value.trimmed());
        }
    };
    add(captions.cargo, row.value(QStringLiteral("Tipo_Carga_Descricao")));
    add(captions.quantity, formats.quantity(row.value(QStringLiteral("Quantidade"))));
    add(captions.guide, row.value(QStringLiteral("Guia_Transporte")));
    // A row with neither status column gets no status line, whatever label would return for it.
    if (row.contains(QStringLiteral("Estado")) ||
        row.contains(QStringLiteral("Estado_Descricao"))) {
        add(captions.status, statuses.label(row));
    }
    add(captions.destination, place(row, QStringLiteral("Destino")));
    // These are real line breaks; calendarText later turns each into the two characters "\n",
    // which keeps the description a single property.
    return lines.join(QLatin1Char('\n'));
}

void append(QByteArray& out, const QString& line) {
    out += foldedLine(line);
}

}  // namespace

std::optional<AnswerMoment> answerMoment(const QString& value) {
    // Accepts a date alone or with hours and minutes, optionally seconds. Up to nine fraction
    // digits are allowed but dropped, and a zone suffix makes the whole value unreadable.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d{1,9})?)?)?$)"));
    const auto match = pattern.match(value.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    AnswerMoment moment;
    moment.date = QDate::fromString(match.captured(1), Qt::ISODate);
    // The pattern checks only the digits' layout, so month 13 gets this far and is refused here.
    if (!moment.date.isValid()) {
        return std::nullopt;
    }
    if (match.hasCaptured(2)) {
        const QTime time(match.captured(2).toInt(), match.captured(3).toInt(),
                         match.hasCaptured(4) ? match.captured(4).toInt() : 0);
        // An impossible time such as 25:00 discards the date too, instead of turning the row into
        // an all-day event.
        if (!time.isValid()) {
            return std::nullopt;
        }
        // Midnight counts as no time given, so a value ending in 00:00:00 leads to an all-day
        // event.
        if (time != QTime(0, 0)) {
            moment.time = time;
        }
    }
    return moment;
}

QString calendarText(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // One pass over the input, so the backslashes added here are not escaped again: "a,b;c"
        // becomes "a\,b\;c".
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            result += QLatin1Char('\\');
            result += c;
        } else if (c == QLatin1Char('\r')) {
            // Skips the second half of a CR LF pair, which would otherwise give two line breaks.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            result += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029)) {
            result += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\t') || (c.unicode() >= 0x20 && c.unicode() != 0x7F)) {
            result += c;
        }
        // Other control characters are not allowed in TEXT: dropped.
    }
    return result;
}

QByteArray foldedLine(const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    // Each fold adds three bytes. The shortest piece cut from valid UTF-8 is 74 - 3 = 71 bytes, so
    // counting one fold per 70 bytes is enough; the last 2 are the closing line break.
    out.reserve(utf8.size() + utf8.size() / 70 * 3 + 2);
    qsizetype start = 0;
    int room = kLineOctets;  // the continuation's leading blank counts
    // A line of exactly 75 bytes stays whole. 200 ASCII bytes are cut into 75, 74 and 51, the
    // later pieces each behind a blank. The condition also keeps cut below the size, so utf8[cut]
    // can be read.
    while (utf8.size() - start > room) {
        qsizetype cut = start + room;
        // Back up to the first byte of a character: never split a sequence.
        while (cut > start && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out += utf8.mid(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = kLineOctets - 1;
    }
    out += utf8.mid(start);
    out += "\r\n";
    return out;
}

QString transportUid(const Row& row, const QString& company) {
    // Calendar programs recognise an event by its UID, so the same transport has to get the same
    // one in each export. The agenda number comes first, then the guide, then a hash of the row;
    // the prefixes keep number 7 and guide 7 apart. Agenda 42 without a company gives
    // "transport-42._5F@carvela", because uidPart escapes the underscore.
    const QString customer = company.trimmed().isEmpty() ? QStringLiteral("_") : company.trimmed();
    const QString number = row.value(QStringLiteral("Agenda")).trimmed();
    QString key;
    if (!number.isEmpty()) {
        key = QStringLiteral("transport-") + uidPart(number);
    } else if (const QString guide = row.value(QStringLiteral("Guia_Transporte")).trimmed();
               !guide.isEmpty()) {
        key = QStringLiteral("guide-") + uidPart(guide);
    } else {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // The zero bytes mark where a name or value ends, so "ab", "c" and "a", "bc" hash
        // differently. With nothing else to identify the row, a change in any value gives a new
        // UID.
        for (const auto& [name, value] : row.entries()) {
            hash.addData(name.toUtf8());
            hash.addData(QByteArrayView("\0", 1));
            hash.addData(value.toUtf8());
            hash.addData(QByteArrayView("\0", 1));
        }
        key = QStringLiteral("row-") + QString::fromLatin1(hash.result().toHex());
    }
    return key + QLatin1Char('.') + uidPart(customer) + QStringLiteral("@carvela");
}

AgendaCalendar agendaCalendar(const QList<Row>& rows, const AgendaCalendarOptions& options) {
    const ClientTexts client(options.language);
    const RequestTexts texts = client.request();
    const DescriptionCaptions captions{texts["cargo"], texts["quantity"], texts["guide"],
                                       client["status"], texts["destination"]};
    const StatusTexts statuses(options.language);
    const AppFormats formats(options.language);
    // The "Z" is literal text in the format, so the conversion to UTC has to happen first or a
    // local time would be labelled as UTC.
    const QString stamp = options.stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));

    AgendaCalendar calendar;
    QByteArray& out = calendar.text;
    append(out, QStringLiteral("BEGIN:VCALENDAR"));
    append(out, QStringLiteral("VERSION:2.0"));
    append(out, QStringLiteral("PRODID:-//Carvela//Agenda//EN"));
    append(out, QStringLiteral("CALSCALE:GREGORIAN"));
    append(out, QStringLiteral("METHOD:PUBLISH"));
    for (const Row& row : rows) {
        const auto loading = answerMoment(row.value(QStringLiteral("Data_Origem")));
        // Decided before BEGIN:VEVENT is written, so a skipped row leaves no half-open event
        // behind.
        if (!loading) {
            ++calendar.skipped;
            continue;
        }
        // Optional, unlike the loading date: an unreadable value only costs the event its end or
        // its extra days.
        const auto unloading = answerMoment(row.value(QStringLiteral("Data_Destino")));
        append(out, QStringLiteral("BEGIN:VEVENT"));
        append(out, QStringLiteral("UID:") + calendarText(transportUid(row, options.company)));
        append(out, QStringLiteral("DTSTAMP:") + stamp);
        if (loading->time) {
            // Local times as the back office gives them, without a zone.
            append(out, QStringLiteral("DTSTART:") + dateTimeValue(loading->date, *loading->time));
            // An end has to lie after the start. If unloading has no time or is not later, the
            // event carries DTSTART alone.
            if (unloading && unloading->time &&
                QDateTime(unloading->date, *unloading->time) >
                    QDateTime(loading->date, *loading->time)) {
                append(out,
                       QStringLiteral("DTEND:") + dateTimeValue(unloading->date, *unloading->time));
            }
        } else {
            // All day, loading to unloading; DTEND is the day after the last.
            QDate last = loading->date;
            // Loading on the 5th and unloading on the 7th gives DTEND the 8th; an unloading date
            // before the loading date is ignored, and DTEND is then the 6th.
            if (unloading && unloading->date > last) {
                last = unloading->date;
            }
            append(out, QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(loading->date));
            append(out, QStringLiteral("DTEND;VALUE=DATE:") + dateValue(last.addDays(1)));
        }
        append(out, QStringLiteral("SUMMARY:") + calendarText(summary(row)));
        // A value of control characters and blanks only escapes to nothing a
        // reader keeps: a property without a value is an error to readers
        // (libical trims the blanks, then drops the property and says so).
        if (const QString where = calendarText(place(row, QStringLiteral("Origem")));
            !where.trimmed().isEmpty()) {
            append(out, QStringLiteral("LOCATION:") + where);
        }
        if (const QString text = calendarText(description(row, captions, statuses, formats));
            !text.trimmed().isEmpty()) {
            append(out, QStringLiteral("DESCRIPTION:") + text);
        }
        // Keeps the transport from marking the reader's time as busy.
        append(out, QStringLiteral("TRANSP:TRANSPARENT"));
        append(out, QStringLiteral("END:VEVENT"));
        // Each row raises either this count or skipped, so the two add up to the number of rows.
        ++calendar.events;
    }
    append(out, QStringLiteral("END:VCALENDAR"));
    return calendar;
}

}  // namespace carvela
