#include "ui/requests/customer_requests_page.h"
#include "ui/kit/accessible.h"
#include "ui/kit/adaptive_list.h"
#include "ui/kit/card_delegate.h"
#include "ui/kit/column_widths.h"
#include "ui/kit/plain_label.h"

#include "core/backoffice/client_service.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/network_texts.h"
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
#include "ui/requests/request_list_model.h"
#include "ui/transports/transport_detail_page.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace carvela {

namespace {

// The table's columns, widened where a language's heading needs it.
constexpr int kRequestColumnWidths[] = {90, 190, 190, 150, 90, 140, 110, 90};

}  // namespace

CustomerRequestsPage::CustomerRequestsPage(Session session, std::function<void()> onBack,
                                           RequestListView view, RequestSeams seams,
                                           QWidget* parent)
    : ReadingPage(std::move(session), {std::move(onBack), true, true}, parent),
      m_seams(std::move(seams)) {
    const bool drafts = view == RequestListView::Drafts;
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
    m_list = new AdaptiveList(QStringLiteral("requests"), m_model, content);
    QTableView* table = m_list->table();
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setDefaultSectionSize(48);
    for (int c = 0; c < RequestListModel::ColumnCount; ++c) {
        table->setColumnWidth(c, kRequestColumnWidths[c]);
    }
    table->horizontalHeader()->setStretchLastSection(true);
    m_list->setColumnDelegate(RequestListModel::Actions, new CardDelegate(table));
    // Every card as tall: the route, the cargo, the quantities, the date and
    // the guide, whose line the buttons share.
    auto* cards = new CardDelegate(m_list->cards());
    cards->setLineSlots(5);
    cards->setInset(16);  // in line with the filters
    m_list->setCardDelegate(cards);
    m_list->setCardColumn(RequestListModel::Number);
    m_list->bindKey(Qt::Key_Delete, RequestListModel::Cancel);
    connect(m_list, &AdaptiveList::buttonTriggered, this,
            [this](const QModelIndex& index, int action) { act(index.row(), action); });
    // Enter does what the row's first button does: continue a draft, open a transport.
    connect(m_list, &AdaptiveList::activated, this, [this](const QModelIndex& index) {
        switch (requestActions(m_model->rowAt(index.row()), m_filter.drafts)) {
            case RequestActions::Draft:
                act(index.row(), RequestListModel::Continue);
                break;
            case RequestActions::View:
                act(index.row(), RequestListModel::View);
                break;
            case RequestActions::None:
                break;
        }
    });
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
                         m_requests = std::make_shared<const RequestRows>(std::move(rows));
                         m_selectedFrom = nullptr;  // nothing selected from these yet
                         refilter();
                     });
}

QString CustomerRequestsPage::status(const Row& row) const {
    return requestStatus(row, ClientTexts(language()));
}

void CustomerRequestsPage::refilter() {
    // A search that only grew looks at the rows the last one kept.
    const bool narrower = m_requests && m_requests.get() == m_selectedFrom &&
                          m_selectedWith.drafts == m_filter.drafts &&
                          m_selectedWith.orderNumber == m_filter.orderNumber &&
                          m_selectedWith.guide == m_filter.guide &&
                          m_filter.query.contains(m_selectedWith.query);
    const QList<int> before = narrower ? m_shown : QList<int>();
    m_shown =
        m_requests ? m_requests->select(m_filter, narrower ? &before : nullptr) : QList<int>();
    m_selectedFrom = m_requests.get();
    m_selectedWith = m_filter;
    render();
}

void CustomerRequestsPage::act(int shownRow, int action) {
    if (shownRow < 0 || shownRow >= m_model->rowCount()) {
        return;
    }
    const Row row = m_model->rowAt(shownRow);  // a copy: the rows change under the task
    switch (action) {
        case RequestListModel::Continue:
            if (!m_busy) {
                continueDraft(row);
            }
            break;
        case RequestListModel::Cancel:
            startTask(this, cancel(row), lcRequests());
            break;
        case RequestListModel::View:
            if (agendaNumber(row) > 0) {
                openTransport(QString::number(agendaNumber(row)));
            }
            break;
        default:
            break;
    }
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
    const qsizetype count = rows.size();
    openExportWhenMade(
        this, {nullptr, title, {}, {}, language()}, count,
        [rows = std::move(rows), title, drafts = m_filter.drafts, language = language()] {
            return std::make_shared<TableSnapshot>(
                requestExportTable(title, rows, drafts, language));
        },
        m_seams.exports);
}

void CustomerRequestsPage::render() {
    m_model->setRows(m_requests ? std::shared_ptr<const QList<Row>>(m_requests, &m_requests->rows())
                                : std::shared_ptr<const QList<Row>>(),
                     m_shown, m_filter.drafts);
    m_model->setBusy(m_busy);
    m_export->setEnabled(canExport());
}

bool CustomerRequestsPage::showsTable() const {
    return m_list->face() == AdaptiveList::Face::Table;
}

void CustomerRequestsPage::retranslate() {
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    titleBar()->setTitle((m_filter.drafts ? client["drafts"] : client["confirmed"]));
    titleBar()->setTooltips(request["back"], request["refresh"]);
    retranslateExportButton(m_export, language());
    if (m_message) {
        m_message->setLanguage(language());  // a message still shown says it anew
    }
    body()->setTexts(client["requestsReadError"], request["retry"]);
    if (m_osCaption) {
        m_osCaption->setText(QStringLiteral("OS"));
        m_guideCaption->setText(request["guide"]);
    }
    m_searchCaption->setText(request["search"]);
    m_clear->setText(request["clear"]);
    m_apply->setText(request["search"]);
    m_list->setEmptyText(client["empty"]);
    for (QLineEdit* edit : {m_os, m_guide, m_search}) {
        if (edit) {
            nameClearButton(edit, request["clear"]);
        }
    }
    m_list->setListName(titleBar()->title());
    m_model->setLanguage(language());
    // No column narrower than its heading in the language shown.
    QTableView* table = m_list->table();
    for (int c = 0; c < RequestListModel::ColumnCount; ++c) {
        table->setColumnWidth(
            c, qMax(kRequestColumnWidths[c], headingWidth(table->horizontalHeader(), c)));
    }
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
    Question question{
        client["cancelDraft"] + QStringLiteral(" #") + row.value(QStringLiteral("Pedido")),
        client["cancelConfirm"], client["keepDraft"], request["confirm"]};
    question.details = {{request["origin"], place(draft.originCity, "Nome_Origem")},
                        {request["destination"], place(draft.destinationCity, "Nome_Destino")},
                        {request["date"], row.value(QStringLiteral("Data_Origem"))}};
    question.safeDefault = true;
    const bool yes = co_await m_seams.ask(this, question, language());
    if (!self || !yes || m_busy) {
        co_return;
    }
    m_busy = true;
    m_model->setBusy(true);
    bool cancelled = false;
    bool unknown = false;  // the cancel left and its answer is missing or unreadable
    std::optional<ProxyFailure::Problem> proxy;
    try {
        co_await m_seams.cancel(session(), row.value(QStringLiteral("Pedido")));
        cancelled = true;
    } catch (const Failure& failure) {
        unknown = failure.outcomeUnknown();
        proxy = proxyProblemOf(failure);
        qCWarning(lcRequests).noquote() << "could not cancel a draft:" << failure.message();
    } catch (const std::exception& failure) {
        qCWarning(lcRequests).noquote() << "could not cancel a draft:" << failure.what();
    }
    if (!self) {
        co_return;
    }
    m_busy = false;
    m_model->setBusy(false);
    if (cancelled) {
        m_message->show([](const QString& code) { return ClientTexts(code)["cancelled"]; },
                        language());
        reload();
    } else if (unknown) {
        // Not offered again as it stands: the list read again shows whether it went.
        m_message->show(
            [](const QString& code) { return RequestTexts(code)["cancelNotConfirmed"]; },
            language(), 8000);
        reload();
    } else {
        m_message->show(
            [proxy](const QString& code) {
                return NetworkTexts(code).causeOr(proxy, RequestTexts(code)["error"]);
            },
            language());
    }
}

QString CustomerRequestsPage::lastMessage() const {
    return m_message->text();
}

}  // namespace carvela
