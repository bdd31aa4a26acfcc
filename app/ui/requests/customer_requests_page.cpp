/*
 * Shows a customer's drafts or confirmed requests under a filter bar, as a table, a list of cards
 * or an empty notice. Rows travel one way: reload() reads them, refilter() picks the indices that
 * pass m_filter, render() hands both to the model, and arrange() chooses the view and has
 * fillVisible() build the widgets in sight. Typing enters that path at refilter(), while resizing
 * and scrolling enter near its end. Changes in language or in m_busy go through render(), because
 * cards and button bars take both only when they are made. Cancelling runs as a coroutine that
 * must check the page still exists after each wait.
 */
#include "ui/requests/customer_requests_page.h"
#include "ui/kit/accessible.h"
#include "ui/kit/column_widths.h"
#include "ui/kit/current_row.h"
#include "ui/kit/cut_text.h"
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
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

namespace carvela {

namespace {

// The table's columns, widened where a language's heading needs it.
constexpr int kRequestColumnWidths[] = {90, 190, 190, 150, 90, 140, 110, 90};

}  // namespace

CustomerRequestsPage::CustomerRequestsPage(Session session, std::function<void()> onBack,
                                           bool drafts, RequestSeams seams, QWidget* parent)
    : ReadingPage(std::move(session), {std::move(onBack), true, true}, parent),
      m_seams(std::move(seams)) {
    // Set before anything is drawn: the title, the selection and the model all read the kind of
    // list from the filter, not from the constructor's argument.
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
    // The caption and edit come in as references to pointers, so that one helper can fill the
    // member fields. Capturing by reference is fine here because the helper is not kept beyond the
    // constructor.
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
    // Only confirmed requests have the order number and guide fields; for drafts their pointers
    // stay null, which is why later loops test each edit. The rows below shift accordingly: search
    // and buttons sit in grid rows 0 and 1 for drafts, 1 and 2 for confirmed requests.
    if (!drafts) {
        field(m_osCaption, m_os, "requests-os", 0, 0, 1);
        field(m_guideCaption, m_guide, "requests-guide", 0, 1, 1);
        // Connected once both edits exist, since either one's handler reads the two of them.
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
    // Typing already filters, so Enter and the apply button merely run the same step again with
    // the text as it stands.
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
                // With its signals blocked, clearing an edit does not start a refilter of its own,
                // so the list is selected once instead of up to three times. The handlers that
                // copy text into m_filter stay silent too, hence the clearing by hand below.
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
    // The stack's width decides between table and cards, so its resizes have to reach
    // eventFilter().
    m_list->installEventFilter(this);
    m_empty = new PlainLabel(m_list);
    m_empty->setObjectName(QStringLiteral("requests-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_table = new QTableView(m_list);
    m_table->setObjectName(QStringLiteral("requests-table"));
    m_table->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    m_table->setModel(m_model);
    followCurrentRow(m_table);
    m_table->setItemDelegate(new CutTextDelegate(m_table));
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(48);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The width array needs an entry for each model column: a column added to the model without
    // one would read past its end. retranslate() walks the same array.
    for (int c = 0; c < RequestListModel::ColumnCount; ++c) {
        m_table->setColumnWidth(c, kRequestColumnWidths[c]);
    }
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_cards = new QListView(m_list);
    m_cards->setObjectName(QStringLiteral("requests-cards"));
    m_cards->setModel(m_model);
    // A list view gives a rectangle only for its own model column, so this must be the column
    // fillVisible() asks about and attaches cards to.
    m_cards->setModelColumn(RequestListModel::Number);
    followCurrentRow(m_cards);
    // Comes after setModel(), because the delegate connects to the view's model in its constructor
    // to forget heights when rows change. The gap is 0 since the spacing set below already
    // separates the cards.
    m_cardSizes = new IndexWidgetDelegate(m_cards, 0);
    m_cards->setItemDelegate(m_cardSizes);
    m_cards->setSpacing(4);  // 8 between cards
    m_cards->setResizeMode(QListView::Adjust);
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    m_cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->viewport()->setAutoFillBackground(false);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_table), static_cast<QAbstractItemView*>(m_cards)}) {
        // Scrolling uncovers rows that have no widget yet.
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &CustomerRequestsPage::fillVisible);
        view->viewport()->installEventFilter(this);  // more rows in sight when it grows
    }
    // The first page added becomes the current one, so the empty notice shows until rows arrive.
    m_list->addWidget(m_empty);
    m_list->addWidget(m_table);
    m_list->addWidget(m_cards);
    grid->addWidget(m_list, 1, 0);
    grid->setRowStretch(1, 1);
    setContent(content);

    // Needs every widget above to exist, as it sets their texts and ends in render(). The read
    // starts last, on a page that is already complete.
    retranslate();
    reload();
}

CustomerRequestsPage::~CustomerRequestsPage() = default;

// The reading function and the session are copied into the task, so the read itself does not go
// through the page; only the callback that takes the rows does.
void CustomerRequestsPage::reload() {
    auto requests = m_seams.requests;
    load<QList<Row>>([requests, session = session()] { return requests(session); },
                     [this](QList<Row> rows) {
                         m_requests = std::make_shared<const RequestRows>(std::move(rows));
                         // The indices in m_shown belong to the rows just replaced. Dropping this
                         // mark makes refilter() select from the whole new list even when the
                         // filter has not changed.
                         m_selectedFrom = nullptr;  // nothing selected from these yet
                         refilter();
                     });
}

QString CustomerRequestsPage::status(const Row& row) const {
    return requestStatus(row, ClientTexts(language()));
}

// Selects the rows to show, reusing the last selection when the new one can only be a part of it.
// Going from "ro" to "rom" reuses it, since "rom" contains "ro"; going back to "ro", or changing
// the guide, looks at all rows again. This relies on a row that matches the longer text also
// matching the shorter one.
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
    // These two describe how m_shown came about and must change together with it, or the next call
    // would narrow a selection made under other terms.
    m_selectedFrom = m_requests.get();
    m_selectedWith = m_filter;
    render();
}

// Builds the callbacks in the order continue, cancel, open; they are matched by position. Each
// holds its own copy of the row, so it does not depend on rows that a reload replaces, and a
// guarded pointer, so it does nothing once the page is gone.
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

// Counts the rows left by the filter, so a search without matches disables the export even when
// requests were read.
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
    // The table is built from copied rows before the dialog opens, so filtering or reloading
    // afterwards does not change what this request holds.
    ExportRequest request{std::make_shared<TableSnapshot>(
                              requestExportTable(title, rows, m_filter.drafts, language())),
                          title,
                          {},
                          {},
                          language()};
    openExportDialog(this, std::move(request), m_seams.exports);
}

// Rebuilds what is shown from m_requests and m_shown. It is also how a change of m_busy reaches
// the buttons: the model is reset, the old widgets go, and new ones are made with the current
// value.
void CustomerRequestsPage::render() {
    // The model's reset lets the views drop the widgets of the rows shown before.
    m_madeCards.clear();
    m_madeBars.clear();
    // This pointer aims at the row list inside m_requests but shares ownership of the whole
    // object, so the rows are not copied and live for as long as the pointer is held.
    m_model->setRows(m_requests ? std::shared_ptr<const QList<Row>>(m_requests, &m_requests->rows())
                                : std::shared_ptr<const QList<Row>>(),
                     m_shown, m_filter.drafts);
    m_export->setEnabled(canExport());
    if (m_list->currentWidget() == m_cards) {
        m_cards->doItemsLayout();  // a hidden list is laid out when it is shown
    }
    arrange();
}

// Buttons and cards are made for the rows in sight only, as they come into
// view, and let go once far out of it: a keystroke over a long list costs the
// rows it shows, not the rows it holds. A card made may change its row's
// height from the estimate, so the cards are laid out again until what is in
// sight has its cards.
void CustomerRequestsPage::fillVisible() {
    // Attaching widgets and laying out cards can move the scroll bar or resize the viewport, and
    // both lead back here. The nested call leaves at once; the outer one looks again in its next
    // pass.
    if (m_filling) {
        return;
    }
    const QScopedValueRollback guard(m_filling, true);
    const bool cards = m_list->currentWidget() == m_cards;
    if (!cards && m_list->currentWidget() != m_table) {
        return;
    }
    QAbstractItemView* view = cards ? static_cast<QAbstractItemView*>(m_cards) : m_table;
    const int column = cards ? RequestListModel::Number : RequestListModel::Actions;
    const int rows = m_model->rowCount();
    const QString lang = language();
    QList<int>& made = cards ? m_madeCards : m_madeBars;
    // Take a 600 pixel band and cards estimated at 150: ignoring spacing, rows 0 to 4 get cards.
    // If they measure 100, the new layout brings rows 5 and 6 into the band, and the second pass
    // makes those. The limit of four bounds the work when heights keep differing. A table never
    // sets resized, so it takes one pass.
    for (int pass = 0; pass < 4; ++pass) {
        // A view not laid out yet counts as tall as its window.
        const int height = std::max(view->viewport()->height(), window()->height());
        const int top = 0;
        const int bottom = height;
        // Rows run top to bottom: the first one that reaches into the band.
        int first = 0;
        // Binary search: rows before first end above the band, rows from last on reach it or lie
        // below. With ten rows of 100 scrolled by 250, it tries rows 5, 2 and 1 and settles on 2,
        // whose last 50 pixels show.
        int last = rows;
        while (first < last) {
            const int middle = (first + last) / 2;
            // Rows not laid out yet lie below.
            const QRect rect = view->visualRect(m_model->index(middle, column));
            if (rect.isValid() && rect.bottom() < top) {
                first = middle + 1;
            } else {
                last = middle;
            }
        }
        bool resized = false;  // a card is not as tall as its row was estimated
        for (int r = first; r < rows; ++r) {
            const QModelIndex index = m_model->index(r, column);
            const QRect rect = view->visualRect(index);
            if (!rect.isValid() || rect.top() > bottom) {
                break;
            }
            // A row keeps the widget it has, so later passes and small scrolls only pay for new
            // rows.
            if (view->indexWidget(index)) {
                continue;
            }
            const Row& row = m_model->rowAt(r);
            QWidget* widget =
                cards ? static_cast<QWidget*>(
                            new RequestCard(row, m_filter.drafts, lang, m_busy, handlersFor(row)))
                      : new RequestActionsBar(row, m_filter.drafts, lang, m_busy, handlersFor(row));
            // The view takes ownership of the widget. It must be attached before measure(), which
            // finds the card through the view.
            view->setIndexWidget(index, widget);
            made.append(r);
            // measure() stands left of the "or" so that it runs for every new card; the other way
            // round, it would be skipped after the first change in height.
            resized = (cards && m_cardSizes->measure(index)) || resized;
        }
        if (!resized) {
            break;
        }
        m_cards->doItemsLayout();
        // The keyboard's row was brought into sight with estimated heights.
        if (const QModelIndex current = m_cards->currentIndex();
            current.isValid() && m_cards->hasFocus() && current.row() >= first &&
            m_cards->indexWidget(current)) {
            m_cards->scrollTo(current);
        }
    }
    // Scrolling through a long list keeps a few screens of widgets, not one per row passed.
    const int height = std::max(view->viewport()->height(), window()->height());
    // Keeps rows from two heights above the viewport's top to three below it: at a height of 600,
    // a row starting at 1800 stays and one at 1900 goes. The delegate remembers a card's measured
    // height, so letting the card go does not move its neighbours.
    made.removeIf([&](int r) {
        const QModelIndex index = m_model->index(r, column);
        const QRect rect = r < rows ? view->visualRect(index) : QRect();
        if (rect.isValid() && rect.bottom() >= -2 * height && rect.top() <= 3 * height) {
            return false;
        }
        if (r < rows) {
            view->setIndexWidget(index, nullptr);
        }
        return true;
    });
}

// An empty list wins over any width; otherwise a width of exactly kTableWidth already gives the
// table. The filling runs even if the view stays the same, since its rows may have just been
// reset.
void CustomerRequestsPage::arrange() {
    QWidget* wanted = m_model->rowCount() == 0         ? static_cast<QWidget*>(m_empty)
                      : m_list->width() >= kTableWidth ? static_cast<QWidget*>(m_table)
                                                       : static_cast<QWidget*>(m_cards);
    if (m_list->currentWidget() != wanted) {
        m_list->setCurrentWidget(wanted);
    }
    fillVisible();
}

bool CustomerRequestsPage::showsTable() const {
    return m_list->currentWidget() == m_table;
}

bool CustomerRequestsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::Resize) {
        arrange();
        if (m_list->currentWidget() == m_cards) {
            m_cards->doItemsLayout();
        }
    } else if (event->type() == QEvent::Resize && m_table && m_cards &&
               (watched == m_table->viewport() || watched == m_cards->viewport())) {
        // A card's height can depend on its width, so the cards are measured again and laid out
        // before fillVisible() asks where the rows lie.
        if (watched == m_cards->viewport() && m_cardSizes->measureAgain()) {
            m_cards->doItemsLayout();  // cards of another width wrap otherwise
        }
        fillVisible();
    }
    return ReadingPage::eventFilter(watched, event);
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
    // Both captions are made together, so testing one covers the other.
    if (m_osCaption) {
        m_osCaption->setText(QStringLiteral("OS"));
        m_guideCaption->setText(request["guide"]);
    }
    m_searchCaption->setText(request["search"]);
    m_clear->setText(request["clear"]);
    m_apply->setText(request["search"]);
    m_empty->setText(client["empty"]);
    for (QLineEdit* edit : {m_os, m_guide, m_search}) {
        if (edit) {
            nameClearButton(edit, request["clear"]);
        }
    }
    m_table->setAccessibleName(titleBar()->title());
    m_cards->setAccessibleName(titleBar()->title());
    // Precedes the width loop, which measures the headings in the new language.
    m_model->setLanguage(language());
    // No column narrower than its heading in the language shown.
    for (int c = 0; c < RequestListModel::ColumnCount; ++c) {
        // Starts from the fixed width, not the current one: a column of 90 grows to 120 for a
        // heading that needs it and returns to 90 in a language with a shorter one. A width
        // dragged by hand is also reset.
        m_table->setColumnWidth(
            c, qMax(kRequestColumnWidths[c], headingWidth(m_table->horizontalHeader(), c)));
    }
    render();
}

QWidget* CustomerRequestsPage::searchField() const {
    return m_search;
}

// Does nothing for a row that is not a draft. The signals are connected before the view is handed
// over, so even an immediate close is noticed, and they end with the page because it is their
// context object.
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

// Unlike a continued draft, closing this page does not make the list read again.
void CustomerRequestsPage::openTransport(const QString& transport) {
    m_seams.openView(this, new TransportDetailPage(session(), transport, m_seams.transport));
}

// The row is taken by value because the coroutine still needs it after suspending, when the
// caller's row may be gone.
QCoro::Task<void> CustomerRequestsPage::cancel(Row row) {
    if (m_busy || !isDraft(row)) {
        co_return;
    }
    QPointer<CustomerRequestsPage> self(this);
    const ClientTexts client(language());
    const RequestTexts request = client.request();
    // The question names the draft it would drop, and Enter keeps it.
    const RequestFormInputs draft = RequestFormInputs::fromDraft(row);
    // Joins city and party with a dot only when both are there: "Santos" and "Depot" give "Santos
    // · Depot", while a blank party gives just "Santos".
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
    // The page is tested first, since m_busy is read through it. m_busy is tested again because it
    // is not set while the question is open, so another cancellation may have started meanwhile.
    if (!self || !yes || m_busy) {
        co_return;
    }
    m_busy = true;
    render();
    bool cancelled = false;
    bool unknown = false;  // the cancel left and its answer is missing or unreadable
    std::optional<ProxyFailure::Problem> proxy;
    // Both handlers let the code go on to where m_busy is reset; an exception escaping them would
    // leave the page busy. A failure of the second kind leaves unknown false and so counts as a
    // plain error.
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
    // The page may have been destroyed during the request, and everything below touches its
    // members.
    if (!self) {
        co_return;
    }
    // Reset before the render() calls below, which pass it on to the new buttons.
    m_busy = false;
    if (cancelled) {
        // The message is given as a function of the language code, not as text, so it can be
        // worded again if the language changes while it shows.
        m_message->show([](const QString& code) { return ClientTexts(code)["cancelled"]; },
                        language());
        render();
        reload();
    } else if (unknown) {
        // Not offered again as it stands: the list read again shows whether it went.
        m_message->show(
            [](const QString& code) { return RequestTexts(code)["cancelNotConfirmed"]; },
            language(), 8000);
        render();
        reload();
    } else {
        // The cancellation is known to have failed, so the list still holds and is not read again.
        // The proxy problem is captured by value because the message can outlast this coroutine.
        m_message->show(
            [proxy](const QString& code) {
                return NetworkTexts(code).causeOr(proxy, RequestTexts(code)["error"]);
            },
            language());
        render();
    }
}

QString CustomerRequestsPage::lastMessage() const {
    return m_message->text();
}

}  // namespace carvela
