#include "backoffice_fixture.h"

#include "core/backoffice/transport_service.h"
#include "core/transports/agenda_calendar.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/transports/transport_history_page.h"
#include "ui/transports/transport_table_model.h"

#include <libical/ical.h>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tst_agenda_calendar_integration {

using namespace carvela;
using namespace carvela::test;

namespace {

struct Event {
    QString uid;
    QString summary;
};

// The events of a calendar file as libical reads them.
QList<Event> readEvents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray text = file.readAll();
    // The root component owns the events below it, so the loop's pointers are borrowed and end
    // with this one. The strings are copied into QString before that happens.
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
        icalparser_parse_string(text.constData()), icalcomponent_free);
    QList<Event> events;
    if (!calendar) {
        return events;
    }
    for (icalcomponent* event =
             icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        // libical keeps what it could not read as X-LIC-ERROR properties.
        if (icalcomponent_count_errors(event) > 0) {
            // One unreadable event empties the whole list, so the caller's size check fails
            // instead of a shorter list passing for a good one.
            return {};
        }
        events.append({QString::fromUtf8(icalcomponent_get_uid(event)),
                       QString::fromUtf8(icalcomponent_get_summary(event))});
    }
    return events;
}

}  // namespace

// The agenda's calendar file from the demo transports of the stand-in.
class TestAgendaCalendarIntegration : public StandInTest {
    Q_OBJECT
private slots:

    void everyTransportOfTheMonthIsOneEventWithItsOwnUid() {
        const Session ana = signInDemo(kDemoUser, "PT");
        QTemporaryDir folder;
        QString target = folder.filePath("first.ics");
        TransportHistorySeams seams = TransportHistorySeams::standard();
        // Captures target by reference: assigning it a new path later redirects the same page's
        // next save.
        seams.exports.chooseFile = [&target](QWidget*, const QString&, const QString&) {
            return target;
        };
        TransportHistoryPage page({ana, [] {}, [](Section) {}}, TransportListView::Agenda,
                                  QString(), seams);
        QTRY_COMPARE_WITH_TIMEOUT(page.state().read, ReadState::Done, 30000);
        const int shown = page.model()->rowCount();
        // With no rows the comparisons below would all hold without checking anything.
        QVERIFY(shown > 0);
        auto* action = page.findChild<QToolButton*>("agenda-calendar-file");
        action->click();
        QTRY_VERIFY(QFile::exists(target));
        const QList<Event> first = readEvents(target);
        QCOMPARE(first.size(), shown);
        QSet<QString> uids;
        for (int i = 0; i < shown; ++i) {
            const Row& row = page.model()->rowAt(i);
            // Compares by position, so the file must list the events in the model's row order.
            QCOMPARE(first[i].uid, transportUid(row, "ATL01"));
            QVERIFY2(first[i].summary.startsWith("#" + row.value("Agenda") + " "),
                     qPrintable(first[i].summary));
            uids.insert(first[i].uid);
        }
        // A set drops repeats: two transports sharing a uid would leave it one short of shown.
        QCOMPARE(uids.size(), shown);

        // Read again and saved again: the same events, so an import updates them.
        page.reload();
        QTRY_COMPARE_WITH_TIMEOUT(page.state().read, ReadState::Done, 30000);
        // Needs a name of its own, since the wait below would be met at once by the first file.
        target = folder.filePath("second.ics");
        action->click();
        QTRY_VERIFY(QFile::exists(target));
        const QList<Event> second = readEvents(target);
        QCOMPARE(second.size(), first.size());
        for (qsizetype i = 0; i < second.size(); ++i) {
            QCOMPARE(second[i].uid, first[i].uid);
        }
    }
};

CARVELA_TEST_MAIN(TestAgendaCalendarIntegration)
}  // namespace tst_agenda_calendar_integration
#include "tst_agenda_calendar_integration.moc"
