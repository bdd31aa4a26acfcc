#include "ui/transports/transport_history_page.h"
#include "core/i18n/access_texts.h"
#include "ui/kit/accessible.h"
#include "ui/kit/column_widths.h"
#include "ui/kit/current_row.h"
#include "ui/kit/export_rows.h"
#include "ui/kit/localize.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/session_view.h"
#include "core/export/export_file.h"
#include "core/i18n/client_texts.h"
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
#include "ui/transports/transport_card_delegate.h"
#include "ui/transports/transport_cell_delegate.h"
#include "ui/transports/transport_detail_page.h"
#include "ui/transports/transport_table_model.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace carvela {

Q_LOGGING_CATEGORY(lcAgendaCalendar, "carvela.ui.transports.calendar")
Q_LOGGING_CATEGORY(lcHistoryExport, "carvela.ui.transports.export")

namespace {

QLabel* caption(QWidget* parent) {
    auto* label = new PlainLabel(parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.9 : 9);
    label->setFont(font);
    paintText(label, "fieldLabel");
    return label;
}

QString periodText(const Period& period) {
    return isoDate(period.start) + QStringLiteral(" — ") + isoDate(period.end);
}

// Beyond this many rows the search text is made on a worker thread: 20,000
// rows take some 90 ms, which the window would not draw through.
constexpr qsizetype kIndexInPlaceRows = 2000;
// Likewise the table to export: 20,000 rows take some 60 ms to type.
constexpr qsizetype kExportInPlaceRows = 2000;

using SharedRows = std::shared_ptr<const TransportRows>;

QCoro::Task<SharedRows> readTransportRows(
    std::function<QCoro::Task<QList<Row>>(Session, QString, QString)> history, Session session,
    QString start, QString end) {
    auto reading = history(std::move(session), std::move(start), std::move(end));
    QList<Row> rows = co_await std::move(reading);
    if (rows.size() <= kIndexInPlaceRows) {
        co_return std::make_shared<const TransportRows>(std::move(rows));
    }
    auto indexing = offThread([rows = std::move(rows)]() mutable -> SharedRows {
        return std::make_shared<const TransportRows>(std::move(rows));
    });
    co_return co_await std::move(indexing);
}

}  // namespace

TransportHistorySeams TransportHistorySeams::standard() {
    TransportHistorySeams seams;
    seams.history = [](Session session, QString start, QString end) -> QCoro::Task<QList<Row>> {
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
    m_content->installEventFilter(this);
    m_contentLayout = new QGridLayout(m_content);
    m_contentLayout->setContentsMargins(16, 12, 16, 12);
    m_contentLayout->setSpacing(12);
    setContent(m_content);

    m_model = new TransportTableModel(this);
    m_list = new QStackedWidget(m_content);
    m_list->setObjectName(QStringLiteral("history-list"));
    m_list->installEventFilter(this);
    m_empty = new PlainLabel(m_list);
    m_empty->setObjectName(QStringLiteral("history-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_table = new QTableView(m_list);
    m_table->setObjectName(QStringLiteral("history-table"));
    m_table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    m_table->setModel(m_model);
    followCurrentRow(m_table);
    m_table->setItemDelegate(new TransportCellDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setWordWrap(true);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(TransportCellDelegate::kRowHeight);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->viewport()->installEventFilter(this);
    fitColumns();
    // What the columns need changes with the rows shown.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { fitColumns(); });
    // In the agenda a selection box leads each row; it opens the detail too.
    m_table->verticalHeader()->setVisible(agenda);
    m_table->verticalHeader()->setFixedWidth(36);
    connect(m_table, &QTableView::clicked, this, &TransportHistoryPage::clickIndex);
    connect(m_table, &QTableView::activated, this, &TransportHistoryPage::openIndex);
    connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int row) { detail(row); });
    m_cards = new QListView(m_list);
    m_cards->setObjectName(QStringLiteral("history-cards"));
    m_cards->setModel(m_model);
    followCurrentRow(m_cards);
    m_cards->setItemDelegate(new TransportCardDelegate(m_model, m_cards));
    m_cards->setUniformItemSizes(true);
    m_cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cards->setMouseTracking(true);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->viewport()->setAutoFillBackground(false);
    connect(m_cards, &QListView::clicked, this, &TransportHistoryPage::clickIndex);
    connect(m_cards, &QListView::activated, this, &TransportHistoryPage::openIndex);
    m_list->addWidget(m_empty);
    m_list->addWidget(m_table);
    m_list->addWidget(m_cards);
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
        m_message = new TransientMessage(this);
        buildAgendaPanel();
    } else {
        buildFilterPanel();
    }
    // The list was made before the controls above it: Tab reaches it last.
    QWidget::setTabOrder(agenda ? static_cast<QWidget*>(m_agendaAll) : m_apply, m_table);
    QWidget::setTabOrder(m_table, m_cards);
    retranslate();
    reload();
}

TransportHistoryPage::~TransportHistoryPage() = default;

void TransportHistoryPage::buildFilterPanel() {
    m_filterPanel = new QWidget(m_content);
    m_filterPanel->setObjectName(QStringLiteral("history-filters"));
    auto* grid = new QGridLayout(m_filterPanel);
    grid->setContentsMargins(16, 0, 16, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);

    m_startButton = new QPushButton(m_filterPanel);
    m_startButton->setObjectName(QStringLiteral("history-start"));
    m_endButton = new QPushButton(m_filterPanel);
    m_endButton->setObjectName(QStringLiteral("history-end"));
    connect(m_startButton, &QPushButton::clicked, this, [this] { pickPeriodDate(true); });
    connect(m_endButton, &QPushButton::clicked, this, [this] { pickPeriodDate(false); });
    grid->addWidget(m_startButton, 0, 0);
    grid->addWidget(m_endButton, 0, 1);

    const auto field = [&](QLabel*& label, QLineEdit*& edit, const QString& key, int row,
                           int column) {
        label = caption(m_filterPanel);
        edit = new QLineEdit(m_filterPanel);
        edit->setObjectName(key);
        label->setBuddy(edit);
        edit->setClearButtonEnabled(true);
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(label);
        box->addWidget(edit);
        grid->addLayout(box, row, column);
    };
    field(m_orderCaption, m_order, QStringLiteral("history-os"), 1, 0);
    field(m_guideCaption, m_guide, QStringLiteral("history-guide"), 1, 1);

    m_statusCaption = caption(m_filterPanel);
    m_status = new QComboBox(m_filterPanel);
    m_status->setObjectName(QStringLiteral("history-status"));
    m_statusCaption->setBuddy(m_status);
    auto* statusBox = new QVBoxLayout;
    statusBox->setSpacing(2);
    statusBox->addWidget(m_statusCaption);
    statusBox->addWidget(m_status);
    grid->addLayout(statusBox, 2, 0);
    field(m_searchCaption, m_search, QStringLiteral("history-search"), 2, 1);
    addFieldIcon(m_search, lineIcon(LineIcon::Magnifier));

    m_clear = new QPushButton(m_filterPanel);
    m_clear->setObjectName(QStringLiteral("history-clear"));
    m_clear->setFlat(true);
    m_apply = new QPushButton(m_filterPanel);
    m_apply->setObjectName(QStringLiteral("history-apply"));
    m_apply->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clear);
    buttons->addWidget(m_apply);
    grid->addLayout(buttons, 3, 0, 1, 2);

    for (QLineEdit* edit : {m_order, m_guide, m_search}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { takeFields(m_state.filter); });
        connect(edit, &QLineEdit::returnPressed, m_apply, &QPushButton::click);
    }
    connect(m_status, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_rendering || index < 0 || index >= m_shownOptions.size()) {
            return;
        }
        const TransportFilter previous = m_state.filter;
        m_state.filter.status = m_shownOptions.at(index).value;
        refilter(&previous);
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* edit : {m_order, m_guide, m_search}) {
            edit->clear();
        }
        m_state.clearFilters();
        refilter();
    });
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (QWidget* focused = focusWidget()) {
            focused->clearFocus();
        }
        takeFields(m_state.filter);
    });
    // The list takes the page's whole width, which decides table or cards.
    m_contentLayout->setContentsMargins(0, 12, 0, 0);
    m_contentLayout->addWidget(m_filterPanel, 0, 0);
    m_contentLayout->addWidget(m_list, 1, 0);
    m_contentLayout->setRowStretch(1, 1);
}

void TransportHistoryPage::buildAgendaPanel() {
    m_calendar = new QCalendarWidget(m_content);
    m_calendar->setObjectName(QStringLiteral("agenda-calendar"));
    m_calendar->setDateRange(kFirstDay, kLastDay);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Its width is given by the layout chosen (arrangeAgenda), never asked of
    // it: a calendar above the list must not keep a narrowing window wide.
    m_calendar->setSizePolicy(QSizePolicy::Ignored, m_calendar->sizePolicy().verticalPolicy());
    // A day chosen by mouse or keyboard narrows the list.
    const auto chooseDay = [this](QDate day) {
        if (m_rendering || m_state.filter.selectedDay == day) {
            return;
        }
        const TransportFilter previous = m_state.filter;
        m_state.filter.selectedDay = day;
        refilter(&previous);
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, chooseDay);
    connect(m_calendar, &QCalendarWidget::activated, this, chooseDay);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this, chooseDay] { chooseDay(m_calendar->selectedDate()); });
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        if (m_rendering ||
            (year == m_state.period.start.year() && month == m_state.period.start.month())) {
            return;
        }
        m_state.showMonth(year, month);
        reload();
    });
    m_calendarButton = new QPushButton(m_content);
    m_calendarButton->setObjectName(QStringLiteral("agenda-calendar-button"));
    m_calendarButton->setIcon(lineIcon(LineIcon::Calendar));
    connect(m_calendarButton, &QPushButton::clicked, this, [this] { pickAgendaDay(); });

    m_agendaHeader = new QWidget(m_content);
    auto* header = new QHBoxLayout(m_agendaHeader);
    header->setContentsMargins(0, 0, 0, 0);
    m_agendaPeriod = new PlainLabel(m_agendaHeader);
    m_agendaPeriod->setObjectName(QStringLiteral("agenda-period"));
    QFont bold = m_agendaPeriod->font();
    bold.setBold(true);
    m_agendaPeriod->setFont(bold);
    m_agendaAll = new QPushButton(m_agendaHeader);
    m_agendaAll->setObjectName(QStringLiteral("agenda-all"));
    m_agendaAll->setFlat(true);
    connect(m_agendaAll, &QPushButton::clicked, this, [this] {
        m_state.filter.selectedDay.reset();
        refilter();
    });
    header->addWidget(m_agendaPeriod, 1);
    header->addWidget(m_agendaAll);
    arrangeAgenda();
}

void TransportHistoryPage::arrangeAgenda() {
    const QSize space = m_content->size();
    // Above the list only where the whole calendar fits across; a phone's
    // width opens it from the button instead.
    const bool fitsAcross = space.width() >= m_calendar->minimumSizeHint().width();
    const AgendaLayout layout = space.width() >= kCalendarBeside ? AgendaLayout::Beside
                                : space.height() >= kCalendarAbove && fitsAcross
                                    ? AgendaLayout::Above
                                    : AgendaLayout::Button;
    if (layout == m_agendaLayout && m_contentLayout->count() > 0) {
        return;
    }
    m_agendaLayout = layout;
    for (QWidget* part :
         {static_cast<QWidget*>(m_calendar), static_cast<QWidget*>(m_calendarButton),
          m_agendaHeader, static_cast<QWidget*>(m_list)}) {
        m_contentLayout->removeWidget(part);
    }
    for (int i = 0; i < 3; ++i) {
        m_contentLayout->setRowStretch(i, 0);
        m_contentLayout->setColumnStretch(i, 0);
    }
    m_calendar->setMinimumSize(0, 0);
    m_calendar->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Beside the list the calendar keeps the width it needs, never less than
    // 320: a width the grid may not give away (an ignored one counts as none
    // there, and the list would be laid over the calendar).
    m_calendar->setSizePolicy(
        layout == AgendaLayout::Beside ? QSizePolicy::Fixed : QSizePolicy::Ignored,
        m_calendar->sizePolicy().verticalPolicy());
    switch (layout) {
        case AgendaLayout::Beside:
            m_calendar->setMinimumWidth(320);
            m_calendar->setMaximumHeight(320);
            m_contentLayout->addWidget(m_calendar, 0, 0, 2, 1, Qt::AlignTop);
            m_contentLayout->addWidget(m_agendaHeader, 0, 1);
            m_contentLayout->addWidget(m_list, 1, 1);
            m_contentLayout->setColumnStretch(1, 1);
            m_contentLayout->setRowStretch(1, 1);
            break;
        case AgendaLayout::Above:
            m_calendar->setFixedHeight(360);
            m_contentLayout->addWidget(m_calendar, 0, 0);
            m_contentLayout->addWidget(m_agendaHeader, 1, 0);
            m_contentLayout->addWidget(m_list, 2, 0);
            m_contentLayout->setRowStretch(2, 1);
            break;
        case AgendaLayout::Button:
            m_contentLayout->addWidget(m_calendarButton, 0, 0, Qt::AlignLeft);
            m_contentLayout->addWidget(m_agendaHeader, 1, 0);
            m_contentLayout->addWidget(m_list, 2, 0);
            m_contentLayout->setRowStretch(2, 1);
            break;
    }
    m_calendar->setVisible(layout != AgendaLayout::Button);
    m_calendarButton->setVisible(layout == AgendaLayout::Button);
}

void TransportHistoryPage::arrangeList() {
    QWidget* wanted = m_model->rowCount() == 0         ? static_cast<QWidget*>(m_empty)
                      : m_list->width() >= kTableWidth ? static_cast<QWidget*>(m_table)
                                                       : static_cast<QWidget*>(m_cards);
    if (m_list->currentWidget() != wanted) {
        m_list->setCurrentWidget(wanted);
    }
}

bool TransportHistoryPage::showsTable() const {
    return m_list->currentWidget() == m_table;
}

void TransportHistoryPage::fitColumns() {
    // The table fits the page's width whenever the columns' minimums allow,
    // so the last column (the view button) is never cut at the right edge;
    // the columns share the width by what they need, the places taking the rest.
    // No column narrower than its heading, in the language shown.
    const QList<int> minimum =
        atLeastHeadings(m_table->horizontalHeader(), {90, 110, 110, 90, 70, 100, 56});
    static const QList<int> growing{TransportTableModel::Origin, TransportTableModel::Destination};
    const QList<int> widths = shareColumnWidths(neededColumnWidths(*m_table), minimum, growing,
                                                m_table->viewport()->width());
    for (int column = 0; column < TransportTableModel::ColumnCount; ++column) {
        m_table->setColumnWidth(column, widths.value(column));
    }
}

bool TransportHistoryPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == m_table->viewport()) {
            fitColumns();
        } else if (watched == m_list) {
            arrangeList();
        } else if (watched == m_content && m_state.agenda) {
            arrangeAgenda();
        }
    }
    return ReadingPage::eventFilter(watched, event);
}

void TransportHistoryPage::retranslate() {
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    titleBar()->setTitle((m_state.agenda ? client["agenda"] : client["history"]));
    titleBar()->setTooltips(request["back"], request["refresh"]);
    retranslateExportButton(m_export, language());
    body()->setTexts((m_state.agenda ? client["agendaReadError"] : client["historyReadError"]),
                     request["retry"]);
    m_empty->setText(client["empty"]);
    m_model->setLanguage(language(), m_state.agenda);
    fitColumns();  // the headings' widths change with the language
    if (m_message) {
        m_message->setLanguage(language());  // a message still shown says it anew
    }
    if (m_filterPanel) {
        m_orderCaption->setText(QStringLiteral("OS"));
        m_guideCaption->setText(request["guide"]);
        m_statusCaption->setText(client["status"]);
        m_searchCaption->setText(request["search"]);
        m_clear->setText(request["clear"]);
        m_apply->setText(request["search"]);
        for (QLineEdit* edit : {m_order, m_guide, m_search}) {
            nameClearButton(edit, request["clear"]);
        }
        // Status captions come from the labels, which follow the language.
        refilter();
    }
    // The list is named by the page's title.
    m_table->setAccessibleName(titleBar()->title());
    m_cards->setAccessibleName(titleBar()->title());
    if (m_calendarExport) {
        const QString caption = CalendarTexts(language())["calendar"];
        m_calendarExport->setToolTip(caption);
        m_calendarExport->setAccessibleName(caption);
    }
    if (m_agendaAll) {
        m_agendaAll->setText(request["all"]);
        localize(request, m_calendar);
        nameCalendar(m_calendar, language());
        nameIconButton(m_calendarButton, AccessTexts(language())["pickDate"]);
    }
    render();
}

void TransportHistoryPage::reload() {
    auto history = m_seams.history;
    load<SharedRows>(
        [history, session = session(), start = isoDate(m_state.period.start),
         end = isoDate(m_state.period.end)] {
            return readTransportRows(history, session, start, end);
        },
        [this](SharedRows rows) {
            m_state.rows = std::move(rows);
            m_state.read = ReadState::Done;
            refilter();
        });
}

QCoro::Task<void> TransportHistoryPage::saveCalendar() {
    if (!m_state.agenda || readState() != ReadState::Done) {
        co_return;
    }
    // What the filters show, in the order shown, taken before the dialog.
    QList<Row> rows;
    rows.reserve(m_state.shown.size());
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
    if (!path) {
        co_return;
    }
    try {
        writeWholeFile(*path, calendar.text);
    } catch (const ExportFailure& failure) {
        qCWarning(lcAgendaCalendar).noquote()
            << "could not write" << *path << ":" << failure.message();
        m_message->show([why = failure.message()](
                            const QString& code) { return CalendarTexts(code).failed(why); },
                        language());
        co_return;
    }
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

void TransportHistoryPage::takeFields(const TransportFilter& previous) {
    const TransportFilter before = previous;
    m_state.filter.orderNumber = m_order->text().trimmed();
    m_state.filter.guide = m_guide->text().trimmed();
    m_state.filter.search = m_search->text().trimmed().toLower();
    if (m_state.filter != before) {
        refilter(&before);
    }
}

void TransportHistoryPage::refilter(const TransportFilter* previous) {
    const RequestTexts request(language());
    m_state.refilter(StatusTexts(language()), request["all"], previous);
    m_model->setRows(m_state.rows, m_state.shown);
    render();
}

QWidget* TransportHistoryPage::searchField() const {
    return m_search;  // the history's free text; the agenda has none
}

bool TransportHistoryPage::canExport() const {
    return m_state.read == ReadState::Done && m_model->rowCount() > 0;
}

void TransportHistoryPage::exportRows() {
    if (!canExport() || m_exportMaking) {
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
    ExportRequest request{nullptr, title, shown.start, shown.end, language()};
    if (rows.size() <= kExportInPlaceRows) {
        request.table =
            std::make_shared<TableSnapshot>(transportExportTable(title, rows, language()));
        openExportDialog(this, std::move(request), m_seams.exports);
        return;
    }
    startTask(this, openExport(std::move(rows), std::move(request)), lcHistoryExport());
}

QCoro::Task<void> TransportHistoryPage::openExport(QList<Row> rows, ExportRequest request) {
    // The rows are those shown at the click, whatever the page reads meanwhile.
    const QPointer<TransportHistoryPage> self(this);
    m_exportMaking = true;
    auto making = offThread([rows = std::move(rows), title = request.page,
                             language = request.language]() -> std::shared_ptr<TableSnapshot> {
        return std::make_shared<TableSnapshot>(transportExportTable(title, rows, language));
    });
    std::shared_ptr<TableSnapshot> table;
    try {
        table = co_await std::move(making);
    } catch (...) {
        if (self) {
            m_exportMaking = false;
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    m_exportMaking = false;
    request.table = std::move(table);
    openExportDialog(this, std::move(request), m_seams.exports);
}

void TransportHistoryPage::render() {
    const QSignalBlocker guard(m_status);
    m_rendering = true;
    ReadingPage::readStateChanged();
    m_export->setEnabled(canExport());
    const ClientTexts client(language());
    if (m_calendarExport) {
        m_calendarExport->setEnabled(m_state.read == ReadState::Done && !m_state.shown.isEmpty());
    }
    if (m_filterPanel) {
        m_startButton->setText(client["start"] + QLatin1Char('\n') + isoDate(m_state.period.start));
        m_endButton->setText(client["end"] + QLatin1Char('\n') + isoDate(m_state.period.end));
        if (m_shownOptions != m_state.options) {
            m_shownOptions = m_state.options;
            m_status->clear();
            for (const auto& option : m_shownOptions) {
                m_status->addItem(option.caption, option.value);
            }
        }
        for (qsizetype i = 0; i < m_shownOptions.size(); ++i) {
            if (m_shownOptions.at(i).value == m_state.filter.status) {
                m_status->setCurrentIndex(int(i));
            }
        }
        // Fields follow the state only when it was cleared, never mid-typing.
        if (m_state.filter.search.isEmpty() && m_state.filter.guide.isEmpty() &&
            m_state.filter.orderNumber.isEmpty()) {
            for (QLineEdit* edit : {m_order, m_guide, m_search}) {
                if (!edit->text().trimmed().isEmpty()) {
                    edit->clear();
                }
            }
        }
    }
    if (m_calendar) {
        const QSignalBlocker calendarGuard(m_calendar);
        const QDate shown = m_state.filter.selectedDay.value_or(m_state.period.start);
        m_calendar->setSelectedDate(shown);
        m_calendar->setCurrentPage(m_state.period.start.year(), m_state.period.start.month());
        m_agendaPeriod->setText(m_state.filter.selectedDay ? isoDate(*m_state.filter.selectedDay)
                                                           : periodText(m_state.period));
        m_calendarButton->setText(periodText(m_state.period));
    }
    arrangeList();
    m_rendering = false;
}

QCoro::Task<void> TransportHistoryPage::pickPeriodDate(bool start) {
    QPointer<TransportHistoryPage> self(this);
    auto picker = m_seams.pickDate;
    const std::optional<QDate> day =
        co_await picker(this, start ? m_state.period.start : m_state.period.end, language());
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
    reload();
}

void TransportHistoryPage::clickIndex(const QModelIndex& index) {
    // Where the style activates items on a single click, that click also
    // emits activated(): open once.
    auto* view = qobject_cast<QAbstractItemView*>(sender());
    if (view &&
        view->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, view)) {
        return;
    }
    openIndex(index);
}

void TransportHistoryPage::openIndex(const QModelIndex& index) {
    if (index.isValid()) {
        detail(index.row());
    }
}

void TransportHistoryPage::detail(int shownRow) {
    if (shownRow < 0 || shownRow >= m_model->rowCount()) {
        return;
    }
    if (m_seams.openDetail) {
        m_seams.openDetail(this, session(),
                           m_model->rowAt(shownRow).value(QStringLiteral("Agenda")));
    }
}

}  // namespace carvela
