/*
 * Builds iCalendar text from agenda rows with agendaCalendar and reads it back with libical, so
 * most expectations are what a calendar reader gets and not raw bytes. agendaRows supplies three
 * transports, options adds the settings with a stamp chosen by the test, and parse returns the
 * events in file order, which lets a test pair event i with row i. Other checks call the building
 * blocks directly: transportUid, foldedLine, calendarText and answerMoment. The tests share no
 * state, since each makes its own rows and calendar.
 */
#include "core/transports/agenda_calendar.h"
#include "support/test_main.h"

#include <libical/ical.h>
#include <QStringDecoder>
#include <QTest>
#include <memory>

namespace tst_agenda_calendar {

using namespace carvela;

namespace {

// One event as read back. A date comes as eight digits, such as 20240514, and a date-time as
// 20240514T083000, so the form of start also shows whether a time was written.
struct Parsed {
    QString uid, summary, description, location;
    QString start, end;  // as libical writes them
    bool allDay = false;
    bool hasEnd = false;
};

// libical hands back a null pointer for a property the event lacks; it becomes a null QString,
// which compares equal to an empty one.
QString text(const char* value) {
    return value ? QString::fromUtf8(value) : QString();
}

// Reads the file with libical and returns its events, in order.
QList<Parsed> parse(const QByteArray& file) {
    QList<Parsed> events;
    // The smart pointer frees the whole component tree on each return path. The strings libical
    // returns belong to that tree or to its own buffers, so everything is copied into QString
    // before the function ends.
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
        icalparser_parse_string(file.constData()), icalcomponent_free);
    // Input that is not a single VCALENDAR gives an empty list, so a caller that compares sizes
    // fails there before it indexes an event.
    if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT) {
        return events;
    }
    // libical keeps the position of this walk inside the calendar component, so the loop body must
    // not start another walk over the same calendar's components.
    for (icalcomponent* event =
             icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        Parsed p;
        p.uid = text(icalcomponent_get_uid(event));
        p.summary = text(icalcomponent_get_summary(event));
        p.description = text(icalcomponent_get_description(event));
        p.location = text(icalcomponent_get_location(event));
        const icaltimetype start = icalcomponent_get_dtstart(event);
        p.allDay = start.is_date;
        // The returned string sits in a temporary buffer that libical reuses, so it is copied at
        // once.
        p.start = text(icaltime_as_ical_string(start));
        // icalcomponent_get_dtend can work out an end from a DURATION, so the property itself is
        // looked up first and only a written DTEND counts as an end.
        if (icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
            p.hasEnd = true;
            p.end = text(icaltime_as_ical_string(icalcomponent_get_dtend(event)));
        }
        events.append(p);
    }
    return events;
}

// The fixed origin name holds a semicolon, so each event built from these rows needs escaping in
// its location. The country is in lower case on purpose of the location check, which expects PT.
Row transport(const QString& agenda, const QString& from, const QString& to, const QString& loading,
              const QString& unloading, const QString& cargo, const QString& guide) {
    return Row{{"Agenda", agenda},
               {"Estado", "P"},
               {"Estado_Descricao", "Planeado"},
               {"Guia_Transporte", guide},
               {"Data_Origem", loading},
               {"Pais_Origem", "pt"},
               {"Cidade_Origem", from},
               {"Nome_Origem", "Armazém Norte; Cais 3"},
               {"Data_Destino", unloading},
               {"Cidade_Destino", to},
               {"Tipo_Carga_Descricao", cargo},
               {"Quantidade", "33"}};
}

// Each row covers another form of input: plain dates with a comma in the cargo; times with and
// without seconds, plus a backslash, a semicolon, a line break and letters outside Latin-1; and
// midnight with no unloading date and no guide. Tests index these rows by position, so their order
// matters.
const QList<Row> agendaRows() {
    return {
        transport("4120", "Lisboa", "Zürich", "2024-05-14", "2024-05-16", "Paletes, 1,2 t", "GT-1"),
        transport("4121", "Łódź", "Sevilla", "2024-05-14T08:30:00", "2024-05-15T17:00",
                  "Ração; \\ granel\nsegunda linha", "ĞÜİ-ş"),
        transport("4122", "Porto", "Köln", "2024-05-20 00:00:00", "", "Frigorífico 🧊 −18 °C",
                  ""),
    };
}

// The values are positional and must follow the field order of AgendaCalendarOptions. The stamp is
// a parameter so that two exports can differ in nothing but their time.
AgendaCalendarOptions options(const QDateTime& stamp) {
    return {QStringLiteral("ATL01"), QStringLiteral("PT"), stamp};
}

}  // namespace

// QTest runs each private slot as a test. A slot whose name ends in _data is not a test itself: it
// fills the table for the slot it is named after, which then runs once per row.
class TestAgendaCalendar : public QObject {
    Q_OBJECT
private slots:
    void libicalReadsWhatTheRowsSay() {
        const QList<Row> rows = agendaRows();
        const AgendaCalendar file =
            agendaCalendar(rows, options(QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC)));
        QCOMPARE(file.events, 3);
        QCOMPARE(file.skipped, 0);
        const QList<Parsed> events = parse(file.text);
        // A failed QCOMPARE returns from the slot, so this check also guards the indexing of
        // events 0 to 2 below.
        QCOMPARE(events.size(), rows.size());

        QCOMPARE(events[0].summary, QStringLiteral("#4120 Lisboa → Zürich"));
        QVERIFY(events[0].allDay);
        QCOMPARE(events[0].start, QStringLiteral("20240514"));
        // The end of an iCalendar event is exclusive: unloading on 16 May needs DTEND 17 May for
        // the event to cover the 16th.
        QCOMPARE(events[0].end, QStringLiteral("20240517"));  // the day after unloading
        QCOMPARE(events[0].location, QStringLiteral("Armazém Norte; Cais 3, Lisboa, PT"));
        QVERIFY2(events[0].description.contains(QStringLiteral("Tipo de carga: Paletes, 1,2 t")),
                 qPrintable(events[0].description));
        QVERIFY(events[0].description.contains(QStringLiteral("Guia de transporte: GT-1")));

        // A time in the answer gives local date-times; escaped text comes back whole.
        QVERIFY(!events[1].allDay);
        // There is no trailing Z, which would mark the time as UTC and shift it for the reader.
        QCOMPARE(events[1].start, QStringLiteral("20240514T083000"));
        // The row says 17:00 without seconds and they are filled in as 00. Unlike an all-day end,
        // a timed end gets no extra day.
        QCOMPARE(events[1].end, QStringLiteral("20240515T170000"));
        QCOMPARE(events[1].summary, QStringLiteral("#4121 Łódź → Sevilla"));
        QVERIFY2(events[1].description.contains(
                     QStringLiteral("Tipo de carga: Ração; \\ granel\nsegunda linha")),
                 qPrintable(events[1].description));
        QVERIFY(events[1].description.contains(QStringLiteral("ĞÜİ-ş")));

        // Midnight is a date; without an unloading date the event lasts its day.
        QVERIFY(events[2].allDay);
        // The row has a blank instead of T before 00:00:00. The all-day event runs from the 20th
        // to the exclusive 21st, one day.
        QCOMPARE(events[2].start, QStringLiteral("20240520"));
        QCOMPARE(events[2].end, QStringLiteral("20240521"));
        QVERIFY(events[2].description.contains(QStringLiteral("Frigorífico 🧊 −18 °C")));
        // An empty guide drops the whole line with its label, not just the value.
        QVERIFY(!events[2].description.contains(QStringLiteral("Guia")));
    }

    // A place of control characters and blanks only leaves no empty
    // property, which libical would report as an error and drop.
    void aPlaceOfControlCharactersOnlyIsLeftOut() {
        // The row has no origin city or country, so the location could come from the name alone.
        // Dropping control characters is not enough here: calendarText keeps the tab, so what
        // remains must also be recognised as blank. The loading date is needed for the event to be
        // written at all.
        const Row row{{"Agenda", "4123"},
                      {"Data_Origem", "2024-05-14"},
                      {"Nome_Origem", QString(QChar(0x01)) + "\t" + QChar(0x7F)},
                      {"Cidade_Destino", "Vigo"}};
        const AgendaCalendar file =
            agendaCalendar({row}, options(QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC)));
        QVERIFY2(!file.text.contains("LOCATION:"), file.text.constData());
        // parse would lose the component, and the error count below needs it.
        std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
            icalparser_parse_string(file.text.constData()), icalcomponent_free);
        icalcomponent* event =
            icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        QVERIFY(event);
        // libical records a property it cannot read as an X-LIC-ERROR property in the event, and
        // this counts those.
        QCOMPARE(icalcomponent_count_errors(event), 0);
    }

    void uidsStayAcrossExportsAndDifferBetweenTransports() {
        const QList<Row> rows = agendaRows();
        const auto first = parse(
            agendaCalendar(rows, options(QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC))).text);
        // A later export, the rows in another order and one status changed.
        QList<Row> later = {rows[2], rows[0], rows[1]};
        // Position 1 now holds transport 4120, whose UID must survive the change of status.
        later[1].set("Estado_Descricao", "Finalizado");
        const auto second = parse(
            agendaCalendar(later, options(QDateTime(QDate(2024, 6, 1), QTime(18, 0), Qt::UTC)))
                .text);
        QCOMPARE(second.size(), 3);
        // The later list is rows 2, 0, 1, so its events 1, 2 and 0 are compared with the first
        // export's events 0, 1 and 2.
        QCOMPARE(second[1].uid, first[0].uid);
        QCOMPARE(second[2].uid, first[1].uid);
        QCOMPARE(second[0].uid, first[2].uid);
        QSet<QString> uids;
        for (const Parsed& event : first) {
            uids.insert(event.uid);
        }
        // The set drops duplicates, so three entries mean that no two transports share a UID.
        QCOMPARE(uids.size(), 3);
        // Another customer's transport with the same number is another event.
        QVERIFY(transportUid(rows[0], "ATL01") != transportUid(rows[0], "ITS02"));
        // Numbers that differ only in characters outside the safe set stay apart.
        QVERIFY(transportUid(Row{{"Agenda", "1/2"}}, "A") !=
                transportUid(Row{{"Agenda", "1_2"}}, "A"));
        // Without a number or a guide the UID still depends only on the row.
        const Row bare{{"Cidade_Origem", "Braga"}, {"Data_Origem", "2024-05-02"}};
        // The second argument is a copy, so the UID has to come from the row's contents.
        QCOMPARE(transportUid(bare, "A"), transportUid(Row(bare), "A"));
    }

    void rowsWithoutALoadingDateAreCountedNotWritten() {
        QList<Row> rows = agendaRows();
        // A date in another form counts as no loading date, just like the empty one below: of
        // three rows, one is written and two are skipped.
        rows[1].set("Data_Origem", "14/05/2024");
        rows[2].set("Data_Origem", "");
        const AgendaCalendar file = agendaCalendar(rows, options(QDateTime::currentDateTimeUtc()));
        QCOMPARE(file.events, 1);
        QCOMPARE(file.skipped, 2);
        QCOMPARE(parse(file.text).size(), 1);
        // An empty agenda is still a calendar that parses.
        const AgendaCalendar none = agendaCalendar({}, options(QDateTime::currentDateTimeUtc()));
        // These checks look at raw bytes because the CRLF line ends and the order of the header
        // lines are lost once the text is parsed.
        QVERIFY(none.text.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
        QVERIFY(none.text.contains("CALSCALE:GREGORIAN\r\n"));
        QVERIFY(none.text.endsWith("END:VCALENDAR\r\n"));
        QVERIFY(parse(none.text).isEmpty());
    }

    // Each value is long enough to need several folds; 40 repeats of the mixed group, for example,
    // take 40 × (1 + 2 + 3 + 4) = 400 octets.
    void linesAreFoldedAtOctetsWithoutSplittingCharacters_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("ascii") << QString(300, QLatin1Char('a'));
        QTest::newRow("two-byte") << QString(200, QChar(0x00E7));        // ç
        QTest::newRow("three-byte") << QString(150, QChar(0x20AC));      // €
        QTest::newRow("four-byte") << QStringLiteral("🚚").repeated(90);  // a truck
        QTest::newRow("mixed") << QStringLiteral("aç€🚚").repeated(40);
        // With the eight octets of "SUMMARY:" this makes 74. The shifts in the test take it to 75,
        // which just fills a line, and then to 76 and 77, which need a fold.
        QTest::newRow("exact") << QString(75 - 9, QLatin1Char('x'));  // "SUMMARY:" + 1
    }
    void linesAreFoldedAtOctetsWithoutSplittingCharacters() {
        QFETCH(QString, value);
        // Each shift moves the characters one octet against the limit. With four-byte characters,
        // 16 fit after the name at shift 0 and end at octet 72, as a 17th would cross 75; at shift
        // 3 they end exactly at 75.
        for (int shift = 0; shift < 4; ++shift) {
            const QString line = QStringLiteral("SUMMARY:") + QString(shift, 'z') + value;
            const QByteArray folded = foldedLine(line);
            QVERIFY(folded.endsWith("\r\n"));
            // The last CRLF is cut off first, or the split would yield an extra empty line. Every
            // piece but the last then still ends in its CR.
            const QList<QByteArray> physical = folded.chopped(2).split('\n');
            QByteArray unfolded;
            for (qsizetype i = 0; i < physical.size(); ++i) {
                QByteArray part = physical[i];
                if (i + 1 < physical.size()) {
                    QVERIFY(part.endsWith('\r'));  // CRLF, never a bare LF
                    part.chop(1);
                }
                // The size is taken after the CR is gone but before the leading blank is removed,
                // so the blank of a continuation line counts towards the 75 octets.
                QVERIFY2(part.size() <= 75, part.constData());
                if (i > 0) {
                    QVERIFY(part.startsWith(' '));
                    part.remove(0, 1);
                }
                // A stateless decoder reports a sequence cut off at the end of the line as an
                // error instead of keeping it for the next call. The conversion runs when the
                // result is stored in the QString, so hasError must be asked afterwards.
                QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
                const QString piece = decoder.decode(part);
                QVERIFY2(!decoder.hasError(), "a character was cut");
                unfolded += part;
            }
            QCOMPARE(QString::fromUtf8(unfolded), line);
        }
    }

    void textIsEscaped_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("escaped");
        // Each special character gains exactly one backslash; escaping the backslash after the
        // others would double the ones just added.
        QTest::newRow("specials") << "a\\b;c,d"
                                  << "a\\\\b\\;c\\,d";
        // CRLF is one line break, not two, and a lone LF or CR counts as a break as well.
        QTest::newRow("line breaks") << "x\r\ny\nz\rw"
                                     << "x\\ny\\nz\\nw";
        // The literal is split after \x7f because the b that follows is a hex digit and would
        // become part of the escape.
        QTest::newRow("controls dropped") << QStringLiteral(
                                                 "a\x01\x1f\x7f"
                                                 "b\tc")
                                          << "ab\tc";
        QTest::newRow("colon stays") << "DTSTART:2024"
                                     << "DTSTART:2024";
    }
    void textIsEscaped() {
        QFETCH(QString, raw);
        QFETCH(QString, escaped);
        QCOMPARE(calendarText(raw), escaped);
    }

    void answerMoments_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");  // empty: a date only; "-": not read
        QTest::newRow("date") << "2024-05-14"
                              << "2024-05-14"
                              << "";
        QTest::newRow("T time") << "2024-05-14T08:30"
                                << "2024-05-14"
                                << "08:30:00";
        // Blanks around the value are ignored. The ISO format used for the comparison prints no
        // milliseconds, so this row only asks that the fraction be accepted.
        QTest::newRow("blank time") << " 2024-05-14 17:05:09.123 "
                                    << "2024-05-14"
                                    << "17:05:09";
        // Midnight leaves the time unset, the same result as a plain date, and this is what makes
        // such an event all-day.
        QTest::newRow("midnight") << "2024-05-14T00:00:00"
                                  << "2024-05-14"
                                  << "";
        QTest::newRow("bad day") << "2024-02-30"
                                 << ""
                                 << "-";
        // A bad time rejects the whole value, although the date in front of it is valid.
        QTest::newRow("bad hour") << "2024-02-03T25:00"
                                  << ""
                                  << "-";
        QTest::newRow("other form") << "14/05/2024"
                                    << ""
                                    << "-";
        QTest::newRow("empty") << ""
                               << ""
                               << "-";
    }
    void answerMoments() {
        QFETCH(QString, value);
        QFETCH(QString, date);
        QFETCH(QString, time);
        const auto moment = answerMoment(value);
        // The return keeps the lines below from dereferencing an empty optional.
        if (time == QLatin1String("-")) {
            QVERIFY(!moment);
            return;
        }
        QVERIFY(moment);
        QCOMPARE(moment->date.toString(Qt::ISODate), date);
        QCOMPARE(moment->time ? moment->time->toString(Qt::ISODate) : QString(), time);
    }
};

CARVELA_TEST_GUILESS_MAIN(TestAgendaCalendar)
}  // namespace tst_agenda_calendar
#include "tst_agenda_calendar.moc"
