/*
 * Tests the transport history page in its two views, history and agenda, without a service or real
 * date dialogs behind it. World answers the page's reads and dialogs from fields that a test
 * changes between steps, and logs the dates read and the details opened. A test acts through the
 * page's widgets, then checks the log and the rows in the page's model, which tells filtering in
 * memory from a new read. Answers come as finished tasks unless a Held keeps one pending, so many
 * checks need no wait. The last test calls the date dialog directly, with no page.
 */
#include "core/i18n/client_texts.h"
#include "core/transports/agenda_calendar.h"
#include "core/transports/calendar_texts.h"
#include "held.h"
#include "support/test_main.h"
#include "ui/kit/layout_width.h"
#include "ui/kit/theme.h"
#include "ui/kit/transient_message.h"
#include "ui/transports/transport_history_page.h"
#include "ui/transports/transport_table_model.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tst_history_page {

using namespace carvela;
using carvela::test::Held;

namespace {

// Makes item views activate on a single click, as some desktop styles do. One click then gives
// both a clicked and an activated signal, which a page listening to both could take for two
// openings.
class SingleClickStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick) {
            return 1;
        }
        // Other hints go on to the proxied style, so the view differs in this one respect.
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The origin's country is lower case with blanks around it; the table test expects it back as
// "PT", so the page has to tidy it.
Row transport(const QString& agenda, const QString& estado, const QString& day,
              const QString& guide = QString()) {
    return Row{{"Agenda", agenda},          {"Estado", estado},         {"Guia_Transporte", guide},
               {"Cidade_Origem", "Lisboa"}, {"Pais_Origem", " pt "},    {"Nome_Origem", "Armazém"},
               {"Data_Origem", day},        {"Cidade_Destino", "Vigo"}, {"Pais_Destino", "ES"}};
}

// The world as the page sees it: the rows of every read, the dates asked for,
// the answers of the date dialog and the details opened.
struct World {
    QList<Row> rows;
    // While set, a read ends in a ServiceFailure instead of rows.
    bool failing = false;
    std::optional<Held<QList<Row>>> held;  // set to keep the next read pending
    // Start and end of each read in the order asked, logged before the answer is chosen, so held
    // and failed reads count too.
    QList<QPair<QString, QString>> reads;
    // Taken from the front, one for each dialog; an empty list answers like a cancelled dialog.
    QList<std::optional<QDate>> dialogAnswers;
    QList<QDate> dialogInitials;
    QStringList opened;
    QDate today{2024, 5, 14};

    TransportHistorySeams seams() {
        TransportHistorySeams seams;
        // This lambda is no coroutine: it picks a finished or pending task and returns it. The
        // rows are copied at that moment, so a later change to rows shows only in the next read.
        seams.history = [this](Session, QString start, QString end) -> QCoro::Task<QList<Row>> {
            reads.append({start, end});
            if (held) {
                auto task = held->task();
                // A held answer serves one read; the one after it is answered from rows at once. A
                // test therefore copies the Held first, and resolves or fails the pending read
                // through that copy.
                held.reset();
                return task;
            }
            return answer(failing, rows);
        };
        seams.pickDate = [this](QWidget*, QDate initial,
                                QString) -> QCoro::Task<std::optional<QDate>> {
            dialogInitials.append(initial);
            return day(dialogAnswers.isEmpty() ? std::nullopt : dialogAnswers.takeFirst());
        };
        // Asked anew at each call, so a change of today reaches a page that is already open.
        seams.today = [this] { return today; };
        seams.openDetail = [this](QWidget*, const Session&, const QString& number) {
            opened.append(number);
        };
        return seams;
    }

    // Both arguments come by value and so live in the coroutine's own frame. Because of the
    // co_return the throw, too, happens inside the coroutine: the failure is kept in the task and
    // reaches the page when it awaits the answer, not when it calls the seam.
    static QCoro::Task<QList<Row>> answer(bool failing, QList<Row> rows) {
        if (failing) {
            throw ServiceFailure("Erro do serviço");
        }
        co_return rows;
    }
    static QCoro::Task<std::optional<QDate>> day(std::optional<QDate> answer) { co_return answer; }
};

PageContext context(const QString& language = "PT") {
    return {Session({{"Sessao", "s1"}, {"Lingua", language}}), [] {}, [](Section) {}};
}

// The options in the order shown, so that a test can check their order as well as their texts.
QStringList comboTexts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

// Reads the model and not the widgets, so it works on a page that was never shown, and gives the
// rows after filtering, in their order.
QList<QString> shownNumbers(const TransportHistoryPage& page) {
    QList<QString> numbers;
    for (int i = 0; i < page.model()->rowCount(); ++i) {
        numbers << page.model()->rowAt(i).value("Agenda");
    }
    return numbers;
}

}  // namespace

class TestHistoryPage : public QObject {
    Q_OBJECT
private slots:
    void historyOpensOnFinishedWithItsOption();
    void clearingFiltersShowsThePeriod();
    void staleStatusIsResetAfterARead();
    void aLongHistoryShowsBeforeItsIndexAndFiltersTheSame();
    void identifierFieldsFilterAtOnce();
    void periodDialogsKeepEndAfterStart();
    void readStatesAndRetry();
    void anotherLanguageReadsAgain();
    void agendaDayNarrowsWithoutARead();
    void agendaMonthAndDialogDayRead();
    void agendaSavesTheShownTransportsAsACalendar();
    void agendaLayoutsBySize();
    void agendaCalendarNeverCoversTheList_data();
    void agendaCalendarNeverCoversTheList();
    void tableFromSevenHundredPixels();
    void tableCellsAndOpeningADetail();
    void lateDialogAnswerChangesNothing();
    void dateDialogOffersTheRangeInTheLanguage();
};

void TestHistoryPage::historyOpensOnFinishedWithItsOption() {
    World world;
    world.rows = {transport("1", "F", "2024-05-01"), transport("2", "P", "2024-05-02"),
                  transport("3", "F", "2024-05-03")};
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    // The history asks for three months back from today up to the day after it: 14 May gives 14
    // February to 15 May. The read is over when the constructor returns, so no wait is needed.
    QCOMPARE(world.reads, (QList<QPair<QString, QString>>{{"2024-02-14", "2024-05-15"}}));
    QCOMPARE(shownNumbers(page), (QList<QString>{"1", "3"}));
    auto* status = page.findChild<QComboBox*>("history-status");
    // After "Todas" come the statuses found in the rows, once each and in the order they first
    // appear: F, P, F gives two options. F has a text of its own, while P shows as its code.
    QCOMPARE(comboTexts(status), (QStringList{"Todas", "Finalizado", "P"}));
    QCOMPARE(status->currentText(), "Finalizado");
    QVERIFY(page.findChild<QLineEdit*>("history-os"));
    QVERIFY(page.findChild<QLineEdit*>("history-guide"));

    // Without any finished row "F" is still offered, last.
    World other;
    other.rows = {transport("2", "P", "2024-05-02")};
    // The initial status F matches no row here. It stays chosen all the same, so the one transport
    // read is filtered out and the empty text shows.
    TransportHistoryPage empty(context(), TransportListView::History, "F", other.seams());
    auto* otherStatus = empty.findChild<QComboBox*>("history-status");
    QCOMPARE(comboTexts(otherStatus), (QStringList{"Todas", "P", "Finalizado"}));
    QCOMPARE(empty.model()->rowCount(), 0);
    QCOMPARE(empty.findChild<QStackedWidget*>("history-list")->currentWidget()->objectName(),
             "history-empty");
    QCOMPARE(empty.findChild<QLabel*>("history-empty")->text(), "Sem dados");
}

void TestHistoryPage::clearingFiltersShowsThePeriod() {
    World world;
    world.rows = {transport("1", "F", "2024-05-01"), transport("2", "P", "2024-05-02")};
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    QTest::keyClicks(page.findChild<QLineEdit*>("history-search"), "LISBOA");
    // The state keeps the search in lower case, which lets LISBOA find the rows from Lisboa.
    QCOMPARE(page.state().filter.search, "lisboa");
    auto* clear = page.findChild<QPushButton*>("history-clear");
    QCOMPARE(clear->text(), "Limpar filtros");
    clear->click();
    // Transport 2 has the status P and was hidden so far. Clearing goes to no status at all, not
    // back to the F that the page was opened with.
    QCOMPARE(shownNumbers(page), (QList<QString>{"1", "2"}));
    QCOMPARE(page.findChild<QComboBox*>("history-status")->currentText(), "Todas");
    QVERIFY(page.findChild<QLineEdit*>("history-search")->text().isEmpty());
    // Still the read of the opening: the period's rows are in memory, and clearing filters them
    // again.
    QCOMPARE(world.reads.size(), 1);
}

void TestHistoryPage::staleStatusIsResetAfterARead() {
    World world;
    world.rows = {transport("1", "F", "2024-05-01"), transport("2", "P", "2024-05-02")};
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    auto* status = page.findChild<QComboBox*>("history-status");
    status->setCurrentIndex(status->findText("P"));
    QCOMPARE(shownNumbers(page), (QList<QString>{"2"}));
    // The next read brings neither P nor F. A P left in the filter would match nothing and hide
    // transport 3, so the page has to go back to "Todas".
    world.rows = {transport("3", "C", "2024-05-03")};
    page.reload();
    // The state and the box are checked apart, since the box could show "Todas" while the filter
    // still held P.
    QCOMPARE(page.state().filter.status, "");
    QCOMPARE(status->currentText(), "Todas");
    QCOMPARE(shownNumbers(page), (QList<QString>{"3"}));
}

void TestHistoryPage::aLongHistoryShowsBeforeItsIndexAndFiltersTheSame() {
    World world;
    for (int i = 0; i < 3000; ++i) {
        // Two rows in three are F, so 2000 of the 3000 pass the page's initial status.
        Row row = transport(QString::number(10000 + i), i % 3 ? "F" : "P", "2024-05-01");
        // Zaragoza falls on i = 7, 507, 1007, 1507, 2007 and 2507. Of these 507 and 2007 divide by
        // 3 and are P, which leaves the four numbers expected below.
        row.set("Cidade_Destino", i % 500 == 7 ? "Zaragoza" : "Vigo");
        world.rows.append(row);
    }
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    // So many rows show at once; their search text is made meanwhile away
    // from the window's thread, and a search typed before it is there finds
    // what it finds after.
    QCOMPARE(page.readState(), ReadState::Done);
    QCOMPARE(page.model()->rowCount(), 2000);
    // This has to come before anything that runs the event loop, which could let the finished
    // index in.
    QVERIFY(!page.state().rows->indexed());
    auto* search = page.findChild<QLineEdit*>("history-search");
    QTest::keyClicks(search, "zarag");
    const QList<QString> found{"10007", "11007", "11507", "12507"};
    QCOMPARE(shownNumbers(page), found);
    // The index arrives while this waits; its arrival must not alter a list that is already
    // filtered.
    QTRY_VERIFY(page.state().rows->indexed());
    QCOMPARE(shownNumbers(page), found);
    // Adding a letter and taking it away filters twice more, now with the index there: "zaragg"
    // matches nothing, then "zarag" has to find the same four again.
    QTest::keyClick(search, Qt::Key_G);
    QTest::keyClick(search, Qt::Key_Backspace);
    QCOMPARE(shownNumbers(page), found);
    // A read that replaces a long one before its index came: only the last
    // one shows, and the long one's index changes nothing.
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_Backspace);
    // Starts a second long read, whose index is still being made when the short one below replaces
    // it.
    page.reload();
    QVERIFY(!page.state().rows->indexed());
    world.rows = {transport("1", "F", "2024-05-01")};
    page.reload();
    QCOMPARE(page.readState(), ReadState::Done);
    QCOMPARE(shownNumbers(page), (QList<QString>{"1"}));
    // Long enough for the overtaken index to come in, if it is going to; the checks after it look
    // for traces of the 3000 rows.
    QTest::qWait(300);
    QCOMPARE(shownNumbers(page), (QList<QString>{"1"}));
    QCOMPARE(page.state().rows->size(), 1);
}

void TestHistoryPage::identifierFieldsFilterAtOnce() {
    World world;
    world.rows = {transport("1770", "F", "2024-05-01", "XAB-1"),
                  transport("4120", "F", "2024-05-02", "YCD-2"),
                  transport("5770", "F", "2024-05-03", "ZZ-3")};
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    // The hash sign and the blanks are dropped and the rest is looked for anywhere in the number:
    // 77 is in 1770 and 5770 but not in 4120.
    QTest::keyClicks(page.findChild<QLineEdit*>("history-os"), "#  77");
    QCOMPARE(shownNumbers(page), (QList<QString>{"1770", "5770"}));
    // Matches XAB-1 whatever the case of the letters. The fields narrow together, so of the two
    // numbers left one remains.
    QTest::keyClicks(page.findChild<QLineEdit*>("history-guide"), "ab");
    QCOMPARE(shownNumbers(page), (QList<QString>{"1770"}));
    // Removing letters widens the list again.
    page.findChild<QLineEdit*>("history-guide")->clear();
    QTest::keyClick(page.findChild<QLineEdit*>("history-guide"), Qt::Key_Backspace);
    // A clear() from code makes QLineEdit send textChanged but not textEdited, and Backspace in an
    // empty field changes nothing. After this click the emptied field counts, whichever signal the
    // page follows.
    page.findChild<QPushButton*>("history-apply")->click();
    QCOMPARE(shownNumbers(page), (QList<QString>{"1770", "5770"}));
    // This search fits the dates of all three transports, so 4120 stays out because of the number
    // field alone.
    QTest::keyClicks(page.findChild<QLineEdit*>("history-search"), "2024-05-0");
    QCOMPARE(shownNumbers(page), (QList<QString>{"1770", "5770"}));
}

void TestHistoryPage::periodDialogsKeepEndAfterStart() {
    World world;
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    // The new start lies after the period's end, 15 May, so the end has to move up to it and the
    // period becomes the single day 1 June.
    world.dialogAnswers = {QDate(2024, 6, 1)};
    page.findChild<QPushButton*>("history-start")->click();
    QCOMPARE(world.dialogInitials.last(), QDate(2024, 2, 14));
    QCOMPARE(page.state().period, (Period{QDate(2024, 6, 1), QDate(2024, 6, 1)}));
    QCOMPARE(world.reads.last(), (QPair<QString, QString>{"2024-06-01", "2024-06-01"}));
    // The other way round, an end before the start is raised to the start: 1 May becomes 1 June,
    // and the button shows the raised date, not the one answered.
    world.dialogAnswers = {QDate(2024, 5, 1)};
    page.findChild<QPushButton*>("history-end")->click();
    QCOMPARE(page.state().period, (Period{QDate(2024, 6, 1), QDate(2024, 6, 1)}));
    QCOMPARE(page.findChild<QPushButton*>("history-end")->text(), "Fim\n2024-06-01");
    // A cancelled dialog reads nothing.
    const auto reads = world.reads.size();
    // The answers are used up by now, so this dialog comes back without a date.
    page.findChild<QPushButton*>("history-end")->click();
    QCOMPARE(world.reads.size(), reads);
}

void TestHistoryPage::readStatesAndRetry() {
    World world;
    world.held.emplace();
    // Copied before the page is built, because the page's first read empties world.held. The copy
    // shares its state with the task the page waits for.
    Held<QList<Row>> pending = *world.held;
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    auto* body = page.findChild<QStackedWidget*>();
    QVERIFY(body->currentWidget()->findChild<QWidget*>("progress"));
    // The page shows its own sentence in the session's language, not the text of the failure.
    pending.fail("Transport not found");
    QTRY_VERIFY(body->currentWidget()->findChild<QLabel*>("read-error"));
    QCOMPARE(page.findChild<QLabel*>("read-error")->text(),
             "Não foi possível consultar os transportes. Tente novamente.");
    // The agenda names itself.
    World failing;
    failing.failing = true;
    TransportHistoryPage agenda(context(), TransportListView::Agenda, "F", failing.seams());
    QTRY_COMPARE(agenda.readState(), ReadState::Failed);
    QCOMPARE(agenda.findChild<QLabel*>("read-error")->text(),
             "Não foi possível consultar a agenda. Tente novamente.");
    auto* retry = page.findChild<QPushButton*>("retry");
    QCOMPARE(retry->text(), "Tentar novamente");
    world.rows = {transport("1", "F", "2024-05-01")};
    retry->click();
    // The failed read and the retry. No Held is set any more, so the retry is answered at once
    // from rows.
    QCOMPARE(world.reads.size(), 2);
    QCOMPARE(page.state().read, ReadState::Done);
    QCOMPARE(shownNumbers(page), (QList<QString>{"1"}));

    // A read overtaken by a newer one is dropped.
    world.held.emplace();
    // This read is taken by the first reload and stays open while the second one finishes with
    // transport 2.
    Held<QList<Row>> slow = *world.held;
    page.reload();
    world.rows = {transport("2", "F", "2024-05-01")};
    page.reload();
    // The older read now ends last and with other rows. Were it accepted, transport 9 would
    // replace the newer answer.
    slow.resolve({transport("9", "F", "2024-05-01")});
    // Lets the late answer reach the page before the list is checked.
    QTest::qWait(20);
    QCOMPARE(shownNumbers(page), (QList<QString>{"2"}));
}

void TestHistoryPage::anotherLanguageReadsAgain() {
    World world;
    world.rows = {transport("1", "F", "2024-05-01")};
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    QTest::keyClicks(page.findChild<QLineEdit*>("history-os"), "1");
    // The same language again must not cost a read, even though the session is a new object.
    page.setSession(Session({{"Sessao", "s1"}, {"Lingua", "PT"}}));
    QCOMPARE(world.reads.size(), 1);
    page.setSession(Session({{"Sessao", "s1"}, {"Lingua", "GB"}}));
    // The new language brings one more read, while the filters stay: the status is still F under
    // its English text, and the number typed is kept.
    QCOMPARE(world.reads.size(), 2);
    QCOMPARE(page.findChild<QComboBox*>("history-status")->currentText(), "Completed");
    QCOMPARE(page.state().filter.orderNumber, "1");
    QCOMPARE(page.findChild<QPushButton*>("history-clear")->text(), RequestTexts("GB")["clear"]);
    QCOMPARE(page.findChild<QLabel*>("title")->text(), ClientTexts("GB")["history"]);
}

void TestHistoryPage::agendaDayNarrowsWithoutARead() {
    World world;
    world.rows = {transport("1", "F", "2024-05-14"), transport("2", "P", "2024-05-20"),
                  transport("3", "", "2024-05-14")};
    TransportHistoryPage page(context(), TransportListView::Agenda, "F", world.seams());
    // The agenda reads the whole calendar month of today, the 1st to the 31st of May.
    QCOMPARE(world.reads, (QList<QPair<QString, QString>>{{"2024-05-01", "2024-05-31"}}));
    // The page was given F and still lists transports with the status P and with none, so the
    // agenda does not take up the initial status.
    QCOMPARE(shownNumbers(page), (QList<QString>{"1", "2", "3"}));  // no initial status
    auto* period = page.findChild<QLabel*>("agenda-period");
    QCOMPARE(period->text(), "2024-05-01 — 2024-05-31");
    auto* calendar = page.findChild<QCalendarWidget*>("agenda-calendar");
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    emit calendar->clicked(QDate(2024, 5, 14));
    QCOMPARE(shownNumbers(page), (QList<QString>{"1", "3"}));
    // With a day picked the period line shows that day alone, though the month stays loaded.
    QCOMPARE(period->text(), "2024-05-14");
    auto* all = page.findChild<QPushButton*>("agenda-all");
    QCOMPARE(all->text(), "Todas");
    all->click();
    QCOMPARE(shownNumbers(page), (QList<QString>{"1", "2", "3"}));
    // The day and the way back to the month were both served from the rows of the first read.
    QCOMPARE(world.reads.size(), 1);

    // The keyboard chooses a day as well: arrows move, and the list follows.
    page.resize(1000, 800);
    // Key presses need a focused widget in a window that is really shown, unlike the signals sent
    // by hand above.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    calendar->setSelectedDate(QDate(2024, 5, 19));
    // The grid of days inside QCalendarWidget, which handles the arrow keys.
    auto* days = calendar->findChild<QAbstractItemView*>();
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Right);
    QCOMPARE(calendar->selectedDate(), QDate(2024, 5, 20));
    // No transport falls on the 19th, where the selection started; transport 2 belongs to the
    // 20th, the day the arrow moved to.
    QCOMPARE(shownNumbers(page), (QList<QString>{"2"}));
}

void TestHistoryPage::agendaSavesTheShownTransportsAsACalendar() {
    World world;
    world.rows = {transport("1", "F", "2024-05-14"), transport("2", "P", "2024-05-20"),
                  transport("3", "", "2024-05-14", "Guía, 7")};
    QTemporaryDir folder;
    QList<QString> proposed;
    // The file the dialog will give back; without a value the lambda below returns an empty name,
    // which means cancelled. The lambda holds references, so this, the list of names and the
    // folder are declared before the page and outlive it.
    std::optional<QString> answer = folder.filePath("mine.ics");
    TransportHistorySeams seams = world.seams();
    seams.exports.chooseFile = [&](QWidget*, const QString& name, const QString& filter) {
        proposed.append(QFileInfo(name).fileName());
        Q_UNUSED(filter);
        return answer.value_or(QString());
    };
    // The company goes into the events' identifiers: ATL01 and number 3 give
    // transport-3.ATL01@carvela. Two companies with the same transport number thus get different
    // ones.
    Session session({{"Sessao", "s1"}, {"Lingua", "GB"}, {"Empresa", "ATL01"}});
    TransportHistoryPage page({session, [] {}, [](Section) {}}, TransportListView::Agenda,
                              QString(), seams);
    page.resize(1000, 800);
    page.show();
    auto* action = page.findChild<QToolButton*>("agenda-calendar-file");
    QVERIFY(action && action->isEnabled());
    QCOMPARE(action->toolTip(), "Export to calendar");

    // Exactly what the filters show, in the order shown: the day picked.
    emit page.findChild<QCalendarWidget*>()->clicked(QDate(2024, 5, 14));
    action->click();
    QTRY_VERIFY(QFile::exists(*answer));
    // With a day picked the proposed name has that one date, not the month's range.
    QCOMPARE(proposed, QList<QString>{"agenda_2024-05-14.ics"});
    QFile file(*answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QCOMPARE(text.count("BEGIN:VEVENT"), 2);
    // Built from rows 0 and 2, the two of 14 May, in the order shown, so the comparison covers the
    // choice of rows and their order as well as the text.
    const QByteArray expected = agendaCalendar({world.rows[0], world.rows[2]},
                                               {"ATL01", "GB", QDateTime::currentDateTimeUtc()})
                                    .text;
    // Equal but for the moment of the export.
    auto withoutStamps = [](QByteArray ics) {
        QList<QByteArray> lines = ics.split('\n');
        // DTSTAMP carries the time of writing, which differs between the page's file and the one
        // made here.
        lines.removeIf([](const QByteArray& line) { return line.startsWith("DTSTAMP:"); });
        return lines;
    };
    QCOMPARE(withoutStamps(text), withoutStamps(expected));
    QVERIFY(text.contains("UID:transport-3.ATL01@carvela"));
    QCOMPARE(page.findChild<TransientMessage*>()->text(), "Calendar saved: mine.ics");
    // The language changed while the message shows: it says it in the new one.
    page.setSession(Session({{"Sessao", "s1"}, {"Lingua", "DE"}, {"Empresa", "ATL01"}}));
    // The message is still up and is put into German with its file name kept, so it cannot be
    // stored as finished text.
    QCOMPARE(page.findChild<TransientMessage*>()->text(), CalendarTexts("DE").saved("mine.ics"));
    QVERIFY(page.findChild<TransientMessage*>()->text() != "Calendar saved: mine.ics");
    page.setSession(session);
    QCOMPARE(page.findChild<TransientMessage*>()->text(), "Calendar saved: mine.ics");

    // Cancelled: nothing written. Unwritable: the failure is said, not hidden.
    QFile::remove(*answer);
    // The earlier file was removed just before, so a file found after this click would come from
    // the cancelled export.
    answer.reset();
    action->click();
    QTest::qWait(20);
    QVERIFY(!QFile::exists(folder.filePath("mine.ics")));
    // The folder does not exist, so the file cannot be created there.
    answer = folder.filePath("missing/folder/mine.ics");
    action->click();
    // The message names the file and why.
    QTRY_VERIFY(page.findChild<TransientMessage*>()->text().startsWith(
        "The calendar could not be saved: mine.ics: "));

    // Nothing shown, nothing to export.
    world.rows.clear();
    page.reload();
    // The button follows the rows shown and goes out of use once a read leaves none.
    QTRY_VERIFY(!action->isEnabled());
}

void TestHistoryPage::agendaMonthAndDialogDayRead() {
    World world;
    TransportHistoryPage page(context(), TransportListView::Agenda, "", world.seams());
    auto* calendar = page.findChild<QCalendarWidget*>("agenda-calendar");
    emit calendar->clicked(QDate(2024, 5, 3));
    calendar->setCurrentPage(2024, 2);
    // Turning the calendar to another month reads that month to its last day, the 29th in the leap
    // year 2024.
    QCOMPARE(world.reads.last(), (QPair<QString, QString>{"2024-02-01", "2024-02-29"}));
    // The 3rd of May was picked before; kept, it would hide every transport of February.
    QVERIFY(!page.state().filter.selectedDay);

    world.dialogAnswers = {QDate(2023, 12, 24)};
    // Too small for the calendar, so the agenda puts a button in its place, and the date is chosen
    // in the dialog.
    page.resize(600, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(page.agendaLayout(), TransportHistoryPage::AgendaLayout::Button);
    auto* button = page.findChild<QPushButton*>("agenda-calendar-button");
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), "2024-02-01 — 2024-02-29");
    button->click();
    // The day answered is outside the loaded month, so its whole month is read first; the filter
    // then narrows to the 24th.
    QCOMPARE(world.reads.last(), (QPair<QString, QString>{"2023-12-01", "2023-12-31"}));
    QCOMPARE(page.state().filter.selectedDay, QDate(2023, 12, 24));
}

void TestHistoryPage::agendaLayoutsBySize() {
    World world;
    TransportHistoryPage page(context(), TransportListView::Agenda, "", world.seams());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    using Layout = TransportHistoryPage::AgendaLayout;
    // The body below the title bar is what counts; give it room to spare.
    page.resize(1000, 900);
    // The layout follows the size: wide puts the calendar beside the list, narrower but tall above
    // it, and low or very narrow leaves the button. Resizes are worked off by events, hence the
    // waits.
    QTRY_COMPARE(page.agendaLayout(), Layout::Beside);
    page.resize(760, 900);
    QTRY_COMPARE(page.agendaLayout(), Layout::Above);
    QVERIFY(page.findChild<QCalendarWidget*>("agenda-calendar")->isVisible());
    // As wide as the step before, where the calendar was above the list; the missing height alone
    // brings the button.
    page.resize(760, 420);
    QTRY_COMPARE(page.agendaLayout(), Layout::Button);
    QVERIFY(!page.findChild<QCalendarWidget*>("agenda-calendar")->isVisible());
    // A phone's width, tall: the calendar opens from its button rather than
    // holding the window wider than the screen.
    page.resize(kNarrowestWindow, 900);
    QTRY_COMPARE(page.agendaLayout(), Layout::Button);
    // A child with a larger minimum width would have kept the page from getting this narrow.
    QCOMPARE(page.width(), kNarrowestWindow);
}

void TestHistoryPage::agendaCalendarNeverCoversTheList_data() {
    QTest::addColumn<int>("look");
    QTest::newRow("light") << int(Look::Light);
    QTest::newRow("dark") << int(Look::Dark);
    QTest::newRow("high contrast") << int(Look::HighContrast);
}

// In the app's own style, at every page width of a wide window (the side
// menu takes 260 of them), the calendar keeps clear of the period line and
// of the list with its headings.
void TestHistoryPage::agendaCalendarNeverCoversTheList() {
    QFETCH(int, look);
    // applyTheme changes the whole application, so style and palette are noted first for the guard
    // to put back. The guard also runs when a failed check leaves the test early; the tests after
    // this one would otherwise run in this look.
    const QString style = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    applyTheme(*qApp, Look(look));
    const auto plain = qScopeGuard([&] {
        QApplication::setStyle(style);
        QApplication::setPalette(palette);
    });
    World world;
    world.rows = {transport("1", "F", "2024-05-14"), transport("2", "P", "2024-05-20")};
    TransportHistoryPage page(context(), TransportListView::Agenda, "", world.seams());
    page.resize(640, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* calendar = page.findChild<QCalendarWidget*>("agenda-calendar");
    auto* table = page.findChild<QTableView*>("history-table");
    // Widgets sit in different parents, so their rectangles are brought into the page's
    // coordinates before they are compared.
    const auto area = [&page](const QWidget* widget) {
        return QRect(widget->mapTo(&page, QPoint(0, 0)), widget->size());
    };
    // A failed check in here leaves the lambda only: the test is marked as failed and the loop
    // goes on with the next size. The text passed in names the size in the message.
    const auto keepsClear = [&](const QString& at) {
        const QRect drawn = area(calendar);
        // Whole: no day's name or number cut.
        QVERIFY2(drawn.width() >= calendar->minimumSizeHint().width(), qPrintable(at));
        QVERIFY2(drawn.height() >= calendar->minimumSizeHint().height(), qPrintable(at));
        QVERIFY2(QRect(QPoint(0, 0), page.size()).contains(drawn), qPrintable(at));
        for (const char* name : {"agenda-period", "agenda-all", "history-list"}) {
            const auto* part = page.findChild<QWidget*>(name);
            QVERIFY2(!drawn.intersects(area(part)), qPrintable(at + QLatin1Char(' ') + name));
        }
        // Below 700 pixels the list shows cards, and there are no headings to keep clear of.
        if (table->isVisible()) {
            QVERIFY2(!drawn.intersects(area(table->horizontalHeader())), qPrintable(at));
        }
    };
    for (const int height : {900, 640}) {
        for (const int width : {640, 700, 779, 780, 900, 988, 1140, 1340, 1660}) {
            page.resize(width, height);
            QTRY_COMPARE(page.size(), QSize(width, height));
            // Lets layout events that are still waiting run, so that the rectangles measured are
            // the final ones.
            QTest::qWait(0);
            // At sizes where the button takes its place the calendar is hidden and has no area to
            // check.
            if (calendar->isVisible()) {
                keepsClear(QStringLiteral("%1 × %2").arg(width).arg(height));
            }
        }
    }
    // Longer names of the days in another language: still whole and clear.
    page.setSession(Session({{"Sessao", "s1"}, {"Lingua", "FI"}}));
    // The page still has the loop's last size, 1660 × 640.
    QTest::qWait(0);
    keepsClear(QStringLiteral("FI"));
}

void TestHistoryPage::tableFromSevenHundredPixels() {
    World world;
    world.rows = {transport("1", "F", "2024-05-01")};
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    // One pixel under the width at which the cards give way to the table.
    page.resize(699, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.findChild<QListView*>("history-cards")->isVisible());
    QVERIFY(!page.showsTable());
    page.resize(700, 800);
    QTRY_VERIFY(page.showsTable());
    auto* table = page.findChild<QTableView*>("history-table");
    QVERIFY(table->isVisible());
    // The page of a 1280-pixel window beside the side menu: every column,
    // the view button last, fits the table's width.
    for (int width : {988, 1400}) {
        page.resize(width, 800);
        QTRY_VERIFY(table->width() <= page.width());
        // The sum of the column widths fits the visible part, so nothing has to be scrolled
        // sideways.
        QTRY_VERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
        // The view button sits in the last column and must not be squeezed to make the others fit.
        QVERIFY(table->columnWidth(TransportTableModel::ColumnCount - 1) >= 56);
    }
}

void TestHistoryPage::tableCellsAndOpeningADetail() {
    World world;
    world.rows = {transport("1770", "F", "2024-05-01", "G-1")};
    // The service's own wording is not what the cell shows: the status text comes from the code F,
    // "Finalizado".
    world.rows[0].set("Estado_Descricao", "concluído");
    world.rows[0].set("Chave", "AA-00-BB");
    world.rows[0].set("Reboque", "R1");
    world.rows[0].set("Reboque2", "R2");
    // The point is a decimal one: the cell has 14,580 with the Portuguese comma, three decimals
    // kept, and a no-break space that holds number and unit together.
    world.rows[0].set("Quantidade", "14.580");
    TransportHistoryPage page(context(), TransportListView::History, "F", world.seams());
    const auto* model = page.model();
    // The quantity in tonnes, in the language's format, as on the detail.
    QCOMPARE(model->index(0, TransportTableModel::Quantity).data().toString(), "14,580\u00A0t");
    QCOMPARE(model->index(0, TransportTableModel::Transport).data().toString(),
             "#1770\nFinalizado\nG-1");
    QCOMPARE(model->index(0, TransportTableModel::Origin).data().toString(),
             "Lisboa\nArmazém\n2024-05-01");
    // The row says " pt " with blanks; the role gives the code trimmed and in capitals.
    QCOMPARE(model->index(0, TransportTableModel::Origin).data(TransportTableModel::CountryRole),
             QVariant("PT"));
    QCOMPARE(model->index(0, TransportTableModel::Vehicle).data().toString(), "AA-00-BB\nR1 · R2");
    QCOMPARE(model->index(0, TransportTableModel::View).data(Qt::ToolTipRole).toString(), "Ver");
    // The heading over the cells' two lines has their two lines.
    QCOMPARE(model->headerData(TransportTableModel::Vehicle, Qt::Horizontal, Qt::DisplayRole),
             QVariant("Matrícula\nReboques"));
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* table = page.findChild<QTableView*>("history-table");
    QTRY_VERIFY(table->isVisible());
    // visualRect answers in the viewport's coordinates, so the clicks go to the viewport and not
    // to the table.
    const QRect eye = table->visualRect(model->index(0, TransportTableModel::View));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, eye.center());
    QCOMPARE(world.opened, QStringList{"1770"});
    // A style that activates items on a single click opens it once too.
    SingleClickStyle single;
    table->setStyle(&single);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, eye.center());
    // One entry for each of the two clicks. A third would mean that the second click counted as
    // clicked and as activated.
    QCOMPARE(world.opened, (QStringList{"1770", "1770"}));
    // setStyle does not take ownership, and the style on the stack is destroyed before the page.
    // The table has to let go of it first.
    table->setStyle(nullptr);

    // In the agenda the places show the city alone.
    World agenda;
    agenda.rows = world.rows;
    TransportHistoryPage agendaPage(context(), TransportListView::Agenda, "", agenda.seams());
    // The same row as above, so the missing country comes from the view and not from the data.
    QCOMPARE(agendaPage.model()
                 ->index(0, TransportTableModel::Origin)
                 .data(TransportTableModel::CountryRole)
                 .toString(),
             "");
}

void TestHistoryPage::lateDialogAnswerChangesNothing() {
    World world;
    Held<std::optional<QDate>> answer;
    auto seams = world.seams();
    // The Held is captured by value, so the dialog's answer can still come after the page has
    // gone.
    seams.pickDate = [answer](QWidget*, QDate, QString) { return answer.task(); };
    auto* page = new TransportHistoryPage(context(), TransportListView::History, "F", seams);
    page->findChild<QPushButton*>("history-start")->click();
    // The page goes while its start dialog is waiting. What resumes after the answer must not
    // touch it, nor read for the new period.
    delete page;
    answer.resolve(QDate(2024, 1, 1));
    QTest::qWait(20);
    // The read made at the opening is the only one.
    QCOMPARE(world.reads.size(), 1);
}

void TestHistoryPage::dateDialogOffersTheRangeInTheLanguage() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::optional<QDate> chosen;
    bool done = false;
    // Captureless: a coroutine lambda's captures die with the lambda, before it resumes.
    auto pick = [](QWidget* parent, QString language, std::optional<QDate>& result,
                   bool& finished) -> QCoro::Task<void> {
        // result and finished refer to locals of the test, which therefore has to wait for done
        // before it returns.
        result = co_await pickDate(parent, QDate(2024, 5, 14), language);
        finished = true;
    };
    auto waiting = pick(&window, QStringLiteral("DE"), chosen, done);
    QDialog* dialog = nullptr;
    // Looks again until the dialog exists, and keeps the pointer from the try that found it.
    QTRY_VERIFY((dialog = window.findChild<QDialog*>("date-dialog")) != nullptr);
    auto* calendar = dialog->findChild<QCalendarWidget*>("date-dialog-calendar");
    // The same limits as the agenda's own calendar.
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    QCOMPARE(calendar->selectedDate(), QDate(2024, 5, 14));
    QCOMPARE(dialog->locale().language(), QLocale::German);
    calendar->setSelectedDate(QDate(2024, 6, 2));
    dialog->accept();
    QTRY_VERIFY(done);
    QCOMPARE(chosen, QDate(2024, 6, 2));

    // Has to be reset, or the wait for the second dialog would end at once on the first one's
    // result.
    done = false;
    auto cancelled = pick(&window, QStringLiteral("PT"), chosen, done);
    QTRY_VERIFY((dialog = window.findChild<QDialog*>("date-dialog")) != nullptr);
    dialog->reject();
    QTRY_VERIFY(done);
    // chosen still held 2 June from the first dialog, so an empty value shows that cancelling gave
    // back no date.
    QVERIFY(!chosen);
}

CARVELA_TEST_MAIN(TestHistoryPage)
}  // namespace tst_history_page
#include "tst_history_page.moc"
