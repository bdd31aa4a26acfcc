/*
 * Runs the transports page in both its faces: reads a period's rows, filters them, shows them and
 * saves them. reload() stores what was read in m_state; refilter() then works out which rows are
 * shown, hands them to the model and ends in render(). Handlers change m_state first and let the
 * widgets follow. A long read is shown before its search index exists, and indexRows() swaps in an
 * indexed copy later. Coroutines that wait for a dialog or a worker check that the page still
 * exists before they touch it again.
 */
#include "ui/transports/transport_history_page.h"
#include "ui/kit/export_rows.h"
#include "ui/kit/theme.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/session_view.h"
#include "core/export/export_file.h"
#include "core/i18n/client_texts.h"
#include "core/platform/freed_memory.h"
#include "core/platform/off_thread.h"
#include "core/platform/safe_file_name.h"
#include "core/platform/task.h"
#include "core/transports/agenda_calendar.h"
#include "core/transports/calendar_texts.h"
#include "core/transports/transport_export.h"
#include "ui/kit/icons.h"
#include "ui/kit/navigator.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/transports/transport_detail_page.h"
#include "ui/transports/transport_filter_panel.h"
#include "ui/transports/transport_list.h"
#include "ui/transports/transport_table_model.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QLoggingCategory>
#include <QPointer>
#include <QTableView>
#include <QThreadPool>
#include <QToolButton>

namespace carvela {

Q_LOGGING_CATEGORY(lcAgendaCalendar, "carvela.ui.transports.calendar")
Q_LOGGING_CATEGORY(lcHistoryIndex, "carvela.ui.transports.index")

namespace {

// Beyond this many rows the search text is made on a worker thread after
// the rows are shown: 20,000 rows take some 90 ms, which the window would
// not draw through and the first rows need not wait for.
constexpr qsizetype kIndexInPlaceRows = 2000;

using SharedRows = std::shared_ptr<const TransportRows>;

// Drops rows on a worker thread: freeing 20,000 rows, one text at a time,
// takes the window's thread some 30 ms. The caller has let go of its others.
void letGo(SharedRows rows) {
    // A count of 1 means this is the last owner, so the worker really frees the rows. With another
    // owner left, dropping the reference costs nothing. Null is accepted, and 2,000 rows or fewer
    // are freed on the calling thread.
    if (rows && rows.use_count() == 1 && rows->size() > kIndexInPlaceRows) {
        QThreadPool::globalInstance()->start([rows = std::move(rows)]() mutable { rows.reset(); });
    }
}

// The parameters are taken by value because the coroutine's frame keeps them across the
// suspension. That includes the function itself: a coroutine lambda's captures live in the
// function object, which must last until its task is done.
QCoro::Task<SharedRows> readTransportRows(
    std::function<QCoro::Task<QList<Row>>(Session, QString, QString)> history, Session session,
    QString start, QString end) {
    auto reading = history(std::move(session), std::move(start), std::move(end));
    QList<Row> rows = co_await std::move(reading);
    // 2,000 rows are indexed right here; 2,001 go back unindexed, which reload() notices and
    // passes to indexRows().
    if (rows.size() <= kIndexInPlaceRows) {
        co_return std::make_shared<const TransportRows>(std::move(rows));
    }
    co_return std::make_shared<const TransportRows>(TransportRows::unindexed(std::move(rows)));
}

}  // namespace

// The exports seam is not set here, since its member initializer already supplies the standard
// one.
TransportHistorySeams TransportHistorySeams::standard() {
    TransportHistorySeams seams;
    seams.history = [](Session session, QString start, QString end) -> QCoro::Task<QList<Row>> {
        // A local of the coroutine, so the service lives in the frame until the awaited read has
        // finished.
        const ClientService service(std::move(session));
        co_return co_await service.history(std::move(start), std::move(end));
    };
    seams.pickDate = carvela::pickDate;
    seams.today = [] { return QDate::currentDate(); };
    seams.openDetail = [](QWidget* page, const Session& session, const QString& transport) {
        if (Navigator* navigator = Navigator::of(page)) {
            navigator->push(new TransportDetailPage(session, transport));
        }
    };
    return seams;
}

// m_state's initializer calls m_seams.today(), which works because m_seams is declared before
// m_state in the class; members are built in that order, whatever the list says. The seams
// parameter has been moved from by then.
TransportHistoryPage::TransportHistoryPage(const PageContext& context, TransportListView view,
                                           const QString& initialStatus,
                                           TransportHistorySeams seams, QWidget* parent)
    : ReadingPage(context.session, {context.back, true, true}, parent),
      m_seams(std::move(seams)),
      m_state(TransportHistoryState::initial(view == TransportListView::Agenda, initialStatus,
                                             m_seams.today())) {
    const bool agenda = m_state.agenda;
    setObjectName(agenda ? QStringLiteral("agenda-page") : QStringLiteral("history-page"));
    m_content = new QWidget;
    m_contentLayout = new QGridLayout(m_content);
    m_contentLayout->setContentsMargins(16, 12, 16, 12);
    m_contentLayout->setSpacing(12);
    setContent(m_content);

    m_model = new TransportTableModel(this);
    // Made before either panel: buildAgendaPanel() passes the list on, and buildFilterPanel()
    // places it in the grid.
    m_list = new TransportList(m_model, agenda, m_content);
    connect(m_list, &TransportList::opened, this, &TransportHistoryPage::detail);
    m_export = exportButton(this, language());
    connect(m_export, &QToolButton::clicked, this, &TransportHistoryPage::exportRows);
    titleBar()->addAction(m_export);

    if (agenda) {
        // The calendar file: its own action, beside the refresh button.
        m_calendarExport = new QToolButton(this);
        m_calendarExport->setObjectName(QStringLiteral("agenda-calendar-file"));
        m_calendarExport->setIcon(lineIcon(LineIcon::Calendar, transportTheme().primary));
        m_calendarExport->setAutoRaise(true);
        connect(m_calendarExport, &QToolButton::clicked, this,
                [this] { startTask(this, saveCalendar(), lcAgendaCalendar()); });
        titleBar()->addAction(m_calendarExport);
        // Exists in the agenda only. saveCalendar() uses it without a null check because it
        // returns early for the history.
        m_message = new TransientMessage(this);
        buildAgendaPanel();
    } else {
        buildFilterPanel();
    }
    // The list was made before the controls above it: Tab reaches it last.
    QWidget::setTabOrder(agenda ? m_agendaPanel->lastControl() : m_filterPanel->lastControl(),
                         m_list->table());
    QWidget::setTabOrder(m_list->table(), m_list->cards());
    // The widgets and panels must all exist by now, as retranslate() reaches them and draws the
    // page once before the first read starts.
    retranslate();
    reload();
}

TransportHistoryPage::~TransportHistoryPage() = default;

void TransportHistoryPage::buildFilterPanel() {
    m_filterPanel = new TransportFilterPanel(m_content);
    // The task returned is dropped: a QCoro coroutine starts at once and carries on without it.
    // The same holds for pickAgendaDay().
    connect(m_filterPanel, &TransportFilterPanel::periodDateWanted, this,
            [this](bool start) { pickPeriodDate(start); });
    connect(m_filterPanel, &TransportFilterPanel::textsEdited, this,
            &TransportHistoryPage::takeFields);
    connect(m_filterPanel, &TransportFilterPanel::statusChosen, this,
            [this](const QString& status) {
                // Copied before the change, because the filter is altered in place and refilter()
                // is given the one from before.
                const TransportFilter previous = m_state.filter;
                m_state.filter.status = status;
                refilter(&previous);
            });
    connect(m_filterPanel, &TransportFilterPanel::cleared, this, [this] {
        m_state.clearFilters();
        refilter();
    });
    connect(m_filterPanel, &TransportFilterPanel::applied, this, [this] {
        // Typing has already reached the filter through textsEdited(), so takeFields() seldom
        // finds anything new here; what Enter or the button visibly does is take the focus out of
        // the field.
        if (QWidget* focused = focusWidget()) {
            focused->clearFocus();
        }
        takeFields();
    });
    // The list takes the page's whole width, which decides table or cards.
    m_contentLayout->setContentsMargins(0, 12, 0, 0);
    m_contentLayout->addWidget(m_filterPanel, 0, 0);
    m_contentLayout->addWidget(m_list, 1, 0);
    m_contentLayout->setRowStretch(1, 1);
}

void TransportHistoryPage::buildAgendaPanel() {
    // The panel is handed the grid and the list, so nothing is placed here, unlike in
    // buildFilterPanel().
    m_agendaPanel = new AgendaPanel(m_content, m_contentLayout, m_list);
    connect(m_agendaPanel, &AgendaPanel::dayChosen, this, &TransportHistoryPage::chooseDay);
    connect(m_agendaPanel, &AgendaPanel::monthShown, this, &TransportHistoryPage::showMonth);
    connect(m_agendaPanel, &AgendaPanel::dayDialogWanted, this, [this] { pickAgendaDay(); });
    connect(m_agendaPanel, &AgendaPanel::allDaysWanted, this, [this] {
        m_state.filter.selectedDay.reset();
        refilter();
    });
}

void TransportHistoryPage::chooseDay(const QDate& day) {
    // A day chosen by mouse or keyboard narrows the list.
    if (m_state.filter.selectedDay == day) {
        return;
    }
    const TransportFilter previous = m_state.filter;
    m_state.filter.selectedDay = day;
    refilter(&previous);
}

void TransportHistoryPage::showMonth(int year, int month) {
    // With a period that starts in May, a signal for May of that year ends here and one for June
    // reads again. A repeated signal therefore costs no second read.
    if (year == m_state.period.start.year() && month == m_state.period.start.month()) {
        return;
    }
    m_state.showMonth(year, month);
    reload();
}

TransportHistoryPage::AgendaLayout TransportHistoryPage::agendaLayout() const {
    return m_agendaPanel ? m_agendaPanel->layout() : AgendaLayout::Beside;
}

bool TransportHistoryPage::showsTable() const {
    return m_list->showsTable();
}

void TransportHistoryPage::retranslate() {
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    // Comes first because the list's name below is read back from the title bar.
    titleBar()->setTitle(m_state.agenda ? client["agenda"] : client["history"]);
    titleBar()->setTooltips(request["back"], request["refresh"]);
    retranslateExportButton(m_export, language());
    body()->setTexts(m_state.agenda ? client["agendaReadError"] : client["historyReadError"],
                     request["retry"]);
    m_model->setLanguage(language(), m_state.agenda);
    // The list is named by the page's title.
    m_list->setTexts(client["empty"], titleBar()->title());
    if (m_message) {
        m_message->setLanguage(language());  // a message still shown says it anew
    }
    if (m_filterPanel) {
        m_filterPanel->retranslate(language());
        // Status captions come from the labels, which follow the language.
        refilter();
    }
    if (m_calendarExport) {
        const QString caption = CalendarTexts(language())["calendar"];
        m_calendarExport->setToolTip(caption);
        m_calendarExport->setAccessibleName(caption);
    }
    if (m_agendaPanel) {
        m_agendaPanel->retranslate(language());
    }
    // The history was already drawn by refilter() above; the agenda depends on this call.
    render();
}

void TransportHistoryPage::reload() {
    auto history = m_seams.history;
    // The first function starts the read from copies of the session and dates, without the page,
    // so a later change of period cannot alter a read under way. The second takes the rows on
    // arrival.
    load<SharedRows>(
        [history, session = session(), start = isoDate(m_state.period.start),
         end = isoDate(m_state.period.end)] {
            return readTransportRows(history, session, start, end);
        },
        [this](SharedRows rows) {
            // The old rows are held until refilter() has given the model the new ones. Passed to
            // letGo() any earlier, they would still have the model as an owner and would be freed
            // on this thread.
            SharedRows before = std::exchange(m_state.rows, std::move(rows));
            // Set ahead of refilter(), whose render() enables the export buttons by this value.
            m_state.read = ReadState::Done;
            refilter();
            letGo(std::move(before));  // the model has let go of it too
            if (!m_state.rows->indexed()) {
                startTask(this, indexRows(m_state.rows), lcHistoryIndex());
            }
        });
}

QCoro::Task<void> TransportHistoryPage::indexRows(std::shared_ptr<const TransportRows> rows) {
    const QPointer<TransportHistoryPage> self(this);
    // The worker gets the shared rows and not the page. It builds a new object from const rows, so
    // the window can go on reading the old one meanwhile.
    auto indexing = offThread([rows]() -> std::shared_ptr<const TransportRows> {
        return std::make_shared<const TransportRows>(rows->withIndex());
    });
    std::shared_ptr<const TransportRows> indexed = co_await std::move(indexing);
    // The page is checked first, as m_state is gone with it. The second test compares pointers,
    // not contents: another read, even of equal rows, makes this index stale.
    if (!self || m_state.rows != rows) {
        co_return;  // the page went, or read again meanwhile
    }
    // The same rows in the same order: what is shown stays as it is.
    m_state.rows = indexed;
    m_model->replaceRows(std::move(indexed));
    // State and model both hold the indexed copy by now, so this may be the last reference to the
    // unindexed rows.
    letGo(std::move(rows));
    // What the worker made and freed stays with its arena of the C library.
    freed_memory::releaseSoon();
}

QCoro::Task<void> TransportHistoryPage::saveCalendar() {
    if (!m_state.agenda || readState() != ReadState::Done) {
        co_return;
    }
    // What the filters show, in the order shown, taken before the dialog.
    QList<Row> rows;
    rows.reserve(m_state.shown.size());
    // shown holds positions in m_state.rows: 4 then 0 means the fifth row, followed by the first.
    for (const int position : m_state.shown) {
        rows.append(m_state.rows->at(position));
    }
    const CalendarTexts texts(language());
    const QString name = safeFileName(
        QStringLiteral("agenda_") +
            (m_state.filter.selectedDay
                 ? isoDate(*m_state.filter.selectedDay)
                 : isoDate(m_state.period.start) + QLatin1Char('_') + isoDate(m_state.period.end)),
        QStringLiteral(".ics"));
    const AgendaCalendar calendar = agendaCalendar(
        rows, {SessionView::of(session()).company, language(), QDateTime::currentDateTimeUtc()});

    // Nullopt also when the page went while the dialog was open.
    const std::optional<QString> path =
        chooseSaveFile(m_seams.exports, this, name, texts["fileType"] + QStringLiteral(" (*.ics)"));
    // No member may be used on this path, since the page may no longer exist.
    if (!path) {
        co_return;
    }
    try {
        writeWholeFile(*path, calendar.text);
    } catch (const ExportFailure& failure) {
        qCWarning(lcAgendaCalendar).noquote()
            << "could not write" << *path << ":" << failure.message();
        // The message is passed as a function of the language, so it can be worded again after a
        // language change. The reason is copied in because the exception ends with this block.
        m_message->show([why = failure.message()](
                            const QString& code) { return CalendarTexts(code).failed(why); },
                        language());
        co_return;
    }
    // Transports left out are noted in the log alone; the message below is the same with or
    // without them.
    if (calendar.skipped > 0) {
        qCInfo(lcAgendaCalendar) << calendar.skipped
                                 << "transports without a loading date left out";
    }
    m_message->show([file = QFileInfo(*path).fileName()](
                        const QString& code) { return CalendarTexts(code).saved(file); },
                    language());
}

void TransportHistoryPage::readStateChanged() {
    // Failures keep the rows and filters; the page only shows its read error.
    m_state.read = readState();
    render();
}

void TransportHistoryPage::takeFields() {
    const TransportFilter before = m_state.filter;
    m_filterPanel->takeTexts(m_state.filter);
    // The comparison is made on the texts as the filter holds them, so a space typed after "rio"
    // changes nothing and the list is not filtered again.
    if (m_state.filter != before) {
        refilter(&before);
    }
}

void TransportHistoryPage::refilter(const TransportFilter* previous) {
    const RequestTexts request(language());
    // The order matters: this settles m_state.shown, the model then takes it, and render() reads
    // the model's row count to enable the export.
    m_state.refilter(StatusTexts(language()), request["all"], previous);
    m_model->setRows(m_state.rows, m_state.shown);
    render();
}

QWidget* TransportHistoryPage::searchField() const {
    // The history's free text; the agenda has none.
    return m_filterPanel ? m_filterPanel->searchField() : nullptr;
}

bool TransportHistoryPage::canExport() const {
    // After a failed read the earlier rows stay visible, but cannot be exported until a read
    // succeeds.
    return m_state.read == ReadState::Done && m_model->rowCount() > 0;
}

void TransportHistoryPage::exportRows() {
    if (!canExport() || exportBeingMade(this)) {
        return;
    }
    // The view's model holds the filtered rows in the order shown.
    QList<Row> rows;
    rows.reserve(m_model->rowCount());
    for (int r = 0; r < m_model->rowCount(); ++r) {
        rows.append(m_model->rowAt(r));
    }
    const QString title = titleBar()->title();
    // The agenda narrowed to a day names that day.
    const Period shown = m_state.filter.selectedDay
                             ? Period{*m_state.filter.selectedDay, *m_state.filter.selectedDay}
                             : m_state.period;
    // Taken before the call, because the rows are moved into the function below and arguments have
    // no fixed order of evaluation; read there, the size could be 0.
    const qsizetype count = rows.size();
    openExportWhenMade(
        this, {nullptr, title, shown.start, shown.end, language()}, count,
        [rows = std::move(rows), title, language = language()] {
            return std::make_shared<TableSnapshot>(transportExportTable(title, rows, language));
        },
        m_seams.exports);
}

void TransportHistoryPage::render() {
    // The class name is needed: a plain call would reach this class's override, which calls
    // render() again without end.
    ReadingPage::readStateChanged();
    m_export->setEnabled(canExport());
    if (m_calendarExport) {
        m_calendarExport->setEnabled(m_state.read == ReadState::Done && !m_state.shown.isEmpty());
    }
    if (m_filterPanel) {
        m_filterPanel->render(m_state, language());
    }
    if (m_agendaPanel) {
        m_agendaPanel->render(m_state);
    }
    m_list->arrange();
}

QCoro::Task<void> TransportHistoryPage::pickPeriodDate(bool start) {
    QPointer<TransportHistoryPage> self(this);
    // Copied into the coroutine's frame, because m_seams goes with the page and the page can close
    // while the dialog is open.
    auto picker = m_seams.pickDate;
    const std::optional<QDate> day =
        co_await picker(this, start ? m_state.period.start : m_state.period.end, language());
    // A dialog left without a date gives no day, and the period stays as it was.
    if (!self || !day) {
        co_return;
    }
    if (start) {
        m_state.setStart(*day);
    } else {
        m_state.setEnd(*day);
    }
    reload();
}

QCoro::Task<void> TransportHistoryPage::pickAgendaDay() {
    QPointer<TransportHistoryPage> self(this);
    auto picker = m_seams.pickDate;
    const std::optional<QDate> day = co_await picker(
        this, m_state.filter.selectedDay.value_or(m_state.period.start), language());
    if (!self || !day) {
        co_return;
    }
    m_state.chooseDialogDay(*day);
    // The picker is given no bounds, so the day may lie outside the period already read.
    // chooseDay() can do with refilter(), but here the rows are read anew.
    reload();
}

// The row is a position in the model, after filtering, and not one in m_state.rows.
void TransportHistoryPage::detail(int shownRow) {
    if (shownRow < 0 || shownRow >= m_model->rowCount()) {
        return;
    }
    // The seam may be left empty, and calling an empty std::function throws.
    if (m_seams.openDetail) {
        m_seams.openDetail(this, session(),
                           m_model->rowAt(shownRow).value(QStringLiteral("Agenda")));
    }
}

}  // namespace carvela
