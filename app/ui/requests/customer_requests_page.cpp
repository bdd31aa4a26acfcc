#include "ui/requests/customer_requests_page.h"
#include "ui/kit/accessible.h"
#include "ui/kit/current_row.h"
#include "ui/kit/plain_label.h"

#include "core/backoffice/client_service.h"
#include "core/i18n/client_texts.h"
#include "core/platform/failure.h"
#include "core/platform/task.h"
#include "core/requests/request_export.h"
#include "ui/kit/export_rows.h"
#include "ui/kit/icons.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/draft_view.h"
#include "ui/requests/index_widget_delegate.h"
#include "ui/requests/request_card.h"
#include "ui/requests/request_list_model.h"
#include "ui/transports/transport_detail_page.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace carvela {

CustomerRequestsPage::CustomerRequestsPage(Session session, std::function<void()> onBack,
                                           bool drafts, RequestSeams seams, QWidget* parent)
    : ReadingPage(std::move(session), {std::move(onBack), true, true}, parent),
      m_seams(std::move(seams)) {
    m_filter.drafts = drafts;
    setObjectName(drafts ? QStringLiteral("drafts-page") : QStringLiteral("confirmed-page"));
    m_message = new TransientMessage(this);
    m_export = exportButton(this, language());
    connect(m_export, &QToolButton::clicked, this, &CustomerRequestsPage::exportRows);
    titleBar()->addAction(m_export);

    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 12, 0, 0);
    grid->setSpacing(8);
    auto* filters = new QWidget(content);
    auto* filterGrid = new QGridLayout(filters);
    filterGrid->setContentsMargins(16, 0, 16, 0);
    filterGrid->setHorizontalSpacing(12);
    filterGrid->setVerticalSpacing(4);
    const auto field = [&](QLabel*& caption, QLineEdit*& edit, const char* name, int row,
                           int column, int span) {
        caption = new PlainLabel(filters);
        caption->setProperty("role", QStringLiteral("fieldLabel"));
        edit = new QLineEdit(filters);
        edit->setObjectName(QString::fromLatin1(name));
        caption->setBuddy(edit);
        edit->setClearButtonEnabled(true);
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(caption);
        box->addWidget(edit);
        filterGrid->addLayout(box, row, column, 1, span);
    };
    int row = 0;
    if (!drafts) {
        field(m_osCaption, m_os, "requests-os", 0, 0, 1);
        field(m_guideCaption, m_guide, "requests-guide", 0, 1, 1);
        for (QLineEdit* edit : {m_os, m_guide}) {
            connect(edit, &QLineEdit::textChanged, this, [this] {
                m_filter.orderNumber = m_os->text();
                m_filter.guide = m_guide->text();
                refilter();
            });
        }
        row = 1;
    }
    field(m_searchCaption, m_search, "requests-search", row, 0, 2);
    addFieldIcon(m_search, lineIcon(LineIcon::Magnifier));
    const auto applySearch = [this] {
        m_filter.query = appliedQuery(m_search->text());
        refilter();
    };
    connect(m_search, &QLineEdit::textChanged, this, applySearch);
    connect(m_search, &QLineEdit::returnPressed, this, applySearch);
    m_clear = new QPushButton(filters);
    m_clear->setObjectName(QStringLiteral("requests-clear"));
    m_clear->setProperty("role", QStringLiteral("text"));
    m_apply = new QPushButton(filters);
    m_apply->setObjectName(QStringLiteral("requests-apply"));
    m_apply->setProperty("role", QStringLiteral("filled"));
    connect(m_apply, &QPushButton::clicked, this, applySearch);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* edit : {m_os, m_guide, m_search}) {
            if (edit) {
                const QSignalBlocker quiet(edit);
                edit->clear();
            }
        }
        m_filter.query.clear();
        m_filter.orderNumber.clear();
        m_filter.guide.clear();
        refilter();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clear);
    buttons->addWidget(m_apply);
    filterGrid->addLayout(buttons, row + 1, 0, 1, 2);
    grid->addWidget(filters, 0, 0);

    m_model = new RequestListModel(this);
    m_list = new QStackedWidget(content);
    m_list->setObjectName(QStringLiteral("requests-list"));
    m_list->installEventFilter(this);
    m_empty = new PlainLabel(m_list);
    m_empty->setObjectName(QStringLiteral("requests-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_table = new QTableView(m_list);
    m_table->setObjectName(QStringLiteral("requests-table"));
    m_table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    m_table->setModel(m_model);
    followCurrentRow(m_table);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(48);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int widths[] = {90, 190, 190, 150, 90, 140, 110, 90};
    for (int c = 0; c < RequestListModel::ColumnCount; ++c) {
        m_table->setColumnWidth(c, widths[c]);
    }
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_cards = new QListView(m_list);
    m_cards->setObjectName(QStringLiteral("requests-cards"));
    m_cards->setModel(m_model);
    m_cards->setModelColumn(RequestListModel::Number);
    followCurrentRow(m_cards);
    m_cards->setItemDelegate(new IndexWidgetDelegate(m_cards, 0));
    m_cards->setSpacing(4);  // 8 between cards
    m_cards->setResizeMode(QListView::Adjust);
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    m_cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->viewport()->setAutoFillBackground(false);
    m_list->addWidget(m_empty);
    m_list->addWidget(m_table);
    m_list->addWidget(m_cards);
    grid->addWidget(m_list, 1, 0);
    grid->setRowStretch(1, 1);
    setContent(content);

    retranslate();
    reload();
}

CustomerRequestsPage::~CustomerRequestsPage() = default;

void CustomerRequestsPage::reload() {
    auto requests = m_seams.requests;
    load<QList<Row>>([requests, session = session()] { return requests(session); },
                     [this](QList<Row> rows) {
                         m_rows = std::make_shared<const QList<Row>>(std::move(rows));
                         refilter();
                     });
}

QString CustomerRequestsPage::status(const Row& row) const {
    return requestStatus(row, ClientTexts(language()));
}

void CustomerRequestsPage::refilter() {
    m_shown = m_rows ? selectRequests(*m_rows, m_filter) : QList<int>();
    render();
}

RequestActionsBar::Handlers CustomerRequestsPage::handlersFor(const Row& row) {
    QPointer<CustomerRequestsPage> self(this);
    return {[self, row] {
                if (self) {
                    self->continueDraft(row);
                }
            },
            [self, row] {
                if (self) {
                    startTask(self.data(), self->cancel(row), lcRequests());
                }
            },
            [self, row] {
                if (self) {
                    self->openTransport(QString::number(agendaNumber(row)));
                }
            }};
}

bool CustomerRequestsPage::canExport() const {
    return m_model->rowCount() > 0;
}

void CustomerRequestsPage::exportRows() {
    if (!canExport()) {
        return;
    }
    // The model holds the filtered rows in the order shown.
    QList<Row> rows;
    rows.reserve(m_model->rowCount());
    for (int r = 0; r < m_model->rowCount(); ++r) {
        rows.append(m_model->rowAt(r));
    }
    const QString title = titleBar()->title();
    ExportRequest request{std::make_shared<TableSnapshot>(
                              requestExportTable(title, rows, m_filter.drafts, language())),
                          title,
                          {},
                          {},
                          language()};
    openExportDialog(this, std::move(request), m_seams.exports);
}

void CustomerRequestsPage::render() {
    m_model->setRows(m_rows, m_shown, m_filter.drafts);
    m_export->setEnabled(canExport());
    const QString lang = language();
    // The buttons and cards are made again for the rows now shown.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const Row& row = m_model->rowAt(r);
        m_table->setIndexWidget(
            m_model->index(r, RequestListModel::Actions),
            new RequestActionsBar(row, m_filter.drafts, lang, m_busy, handlersFor(row)));
        m_cards->setIndexWidget(
            m_model->index(r, RequestListModel::Number),
            new RequestCard(row, m_filter.drafts, lang, m_busy, handlersFor(row)));
    }
    m_cards->doItemsLayout();
    arrange();
}

void CustomerRequestsPage::arrange() {
    QWidget* wanted = m_model->rowCount() == 0         ? static_cast<QWidget*>(m_empty)
                      : m_list->width() >= kTableWidth ? static_cast<QWidget*>(m_table)
                                                       : static_cast<QWidget*>(m_cards);
    if (m_list->currentWidget() != wanted) {
        m_list->setCurrentWidget(wanted);
    }
}

bool CustomerRequestsPage::showsTable() const {
    return m_list->currentWidget() == m_table;
}

bool CustomerRequestsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::Resize) {
        arrange();
        m_cards->doItemsLayout();
    }
    return ReadingPage::eventFilter(watched, event);
}

void CustomerRequestsPage::retranslate() {
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    titleBar()->setTitle(
        client[m_filter.drafts ? QStringLiteral("drafts") : QStringLiteral("confirmed")]);
    titleBar()->setTooltips(request[QStringLiteral("back")], request[QStringLiteral("refresh")]);
    retranslateExportButton(m_export, language());
    body()->setTexts(client[QStringLiteral("requestsReadError")], request[QStringLiteral("retry")]);
    if (m_osCaption) {
        m_osCaption->setText(QStringLiteral("OS"));
        m_guideCaption->setText(request[QStringLiteral("guide")]);
    }
    m_searchCaption->setText(request[QStringLiteral("search")]);
    m_clear->setText(request[QStringLiteral("clear")]);
    m_apply->setText(request[QStringLiteral("search")]);
    m_empty->setText(client[QStringLiteral("empty")]);
    for (QLineEdit* edit : {m_os, m_guide, m_search}) {
        if (edit) {
            nameClearButton(edit, request[QStringLiteral("clear")]);
        }
    }
    m_table->setAccessibleName(titleBar()->title());
    m_cards->setAccessibleName(titleBar()->title());
    m_model->setLanguage(language());
    render();
}

QWidget* CustomerRequestsPage::searchField() const {
    return m_search;
}

void CustomerRequestsPage::continueDraft(const Row& row) {
    if (!isDraft(row)) {
        return;
    }
    auto* view = new DraftView(session(), row, m_seams);
    // However the view closes, the list reads again (the draft may have changed);
    // at once when a save's outcome is unknown, so that the list tells.
    connect(view, &QObject::destroyed, this, [this] { reload(); });
    connect(view->form(), &CustomerRequestForm::outcomeUnknown, this, [this] { reload(); });
    m_seams.openView(this, view);
}

void CustomerRequestsPage::openTransport(const QString& transport) {
    m_seams.openView(this, new TransportDetailPage(session(), transport, m_seams.transport));
}

QCoro::Task<void> CustomerRequestsPage::cancel(Row row) {
    if (m_busy || !isDraft(row)) {
        co_return;
    }
    QPointer<CustomerRequestsPage> self(this);
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    // The question names the draft it would drop, and Enter keeps it.
    const RequestFormInputs draft = RequestFormInputs::fromDraft(row);
    const auto place = [&row](const QString& city, const char* name) {
        const QString party = row.value(QString::fromLatin1(name)).trimmed();
        return party.isEmpty() || city.isEmpty() ? city + party
                                                 : city + QStringLiteral(" · ") + party;
    };
    Question question{client[QStringLiteral("cancelDraft")] + QStringLiteral(" #") +
                          row.value(QStringLiteral("Pedido")),
                      client[QStringLiteral("cancelConfirm")], client[QStringLiteral("keepDraft")],
                      request[QStringLiteral("confirm")]};
    question.details = {
        {request[QStringLiteral("origin")], place(draft.originCity, "Nome_Origem")},
        {request[QStringLiteral("destination")], place(draft.destinationCity, "Nome_Destino")},
        {request[QStringLiteral("date")], row.value(QStringLiteral("Data_Origem"))}};
    question.safeDefault = true;
    const bool yes = co_await m_seams.ask(this, question, language());
    if (!self || !yes || m_busy) {
        co_return;
    }
    m_busy = true;
    render();
    bool cancelled = false;
    bool unknown = false;  // the cancel left and its answer is missing or unreadable
    try {
        co_await m_seams.cancel(session(), row.value(QStringLiteral("Pedido")));
        cancelled = true;
    } catch (const Failure& failure) {
        unknown = failure.outcomeUnknown();
        qCWarning(lcRequests).noquote() << "could not cancel a draft:" << failure.message();
    } catch (const std::exception& failure) {
        qCWarning(lcRequests).noquote() << "could not cancel a draft:" << failure.what();
    }
    if (!self) {
        co_return;
    }
    const ClientTexts now(language());
    m_busy = false;
    if (cancelled) {
        m_message->show(now[QStringLiteral("cancelled")]);
        render();
        reload();
    } else if (unknown) {
        // Not offered again as it stands: the list read again shows whether it went.
        m_message->show(now.request()[QStringLiteral("cancelNotConfirmed")], 8000);
        render();
        reload();
    } else {
        m_message->show(now.request()[QStringLiteral("error")]);
        render();
    }
}

QString CustomerRequestsPage::lastMessage() const {
    return m_message->text();
}

}  // namespace carvela
