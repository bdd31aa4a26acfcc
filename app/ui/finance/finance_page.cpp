#include "ui/finance/finance_page.h"
#include "core/i18n/access_texts.h"
#include "core/i18n/kit_texts.h"
#include "ui/kit/accessible.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/session_view.h"
#include "core/finance/current_account_rows.h"
#include "core/finance/finance_service.h"
#include "core/finance/finance_texts.h"
#include "core/finance/month_end_pack.h"
#include "core/finance/pack_texts.h"
#include "core/finance/period_totals.h"
#include "core/i18n/languages.h"
#include "core/i18n/network_texts.h"
#include "core/platform/platform.h"
#include "core/platform/task.h"
#include "ui/finance/finance_cell_delegate.h"
#include "ui/finance/finance_table_model.h"
#include "ui/finance/month_end_pack_run.h"
#include "ui/kit/column_widths.h"
#include "ui/kit/current_row.h"
#include "ui/kit/date_dialog.h"
#include "ui/kit/export_rows.h"
#include "ui/kit/icons.h"
#include "ui/kit/layout_width.h"
#include "ui/kit/look_style.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/sign_in_again.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace carvela {

Q_LOGGING_CATEGORY(lcFinancePage, "carvela.ui.finance")

namespace {

QLabel* fieldCaption(QWidget* parent) {
    auto* label = new PlainLabel(parent);
    paintText(label, "fieldLabel");
    return label;
}

// The rows of the table: fixed height, banded, no grid, no selection frame.
// The description is never narrower than this in the compact layout.
constexpr int kNarrowDescription = 64;

// The columns the compact layout keeps: the date, the description and the balance.
bool keptInCompact(const FinanceColumn& column) {
    return column.key == QLatin1String("date") || column.field == finance_field::description ||
           column.field == finance_field::subtotal;
}

// The compact layout sizes these to their widest cell.
bool sizedToCells(const FinanceColumn& column) {
    return keptInCompact(column) && column.field != finance_field::description;
}

// Rows measured in one turn while the window is idle: a few milliseconds.
constexpr int kMeasuredPerTurn = 1500;

void styleTable(QTableView* view) {
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    view->setShowGrid(false);
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideRight);
    view->setAlternatingRowColors(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(FinancePage::kRowHeight);
    view->verticalHeader()->setDefaultSectionSize(FinancePage::kRowHeight);
    view->horizontalHeader()->setFixedHeight(FinancePage::kHeadingHeight);
    view->horizontalHeader()->setHighlightSections(false);
    // Rows 0, 2, 4 ... on the page colour, the others on the card; the heading stronger than other
    // tables'.
    paintRoles(view, {QPalette::Base}, "page");
    paintRoles(view, {QPalette::AlternateBase}, "surface");
    view->horizontalHeader()->setProperty(LookStyle::kHeadingFill,
                                          QStringLiteral("tableHeadingStrong"));
    paintText(view->horizontalHeader(), "primary");
}

}  // namespace

FinanceSeams FinanceSeams::standard() {
    FinanceSeams seams;
    seams.read = [](Session session, QString address, bool debt, QString start,
                    QString end) -> QCoro::Task<QList<Row>> {
        const FinanceService service(std::move(session));
        co_return co_await service.read(std::move(address), debt, std::move(start), std::move(end));
    };
    seams.addresses = [](Session session) -> QCoro::Task<QList<Row>> {
        const FinanceService service(std::move(session));
        co_return co_await service.addresses();
    };
    seams.print = [](Session session, Row row) -> QCoro::Task<QUrl> {
        const FinanceService service(std::move(session));
        co_return co_await service.printDocument(std::move(row));
    };
    seams.open = [](QUrl url) { return Platform::urlLauncher().open(std::move(url)); };
    seams.pickDate = [](QWidget* over, QDate initial, QString locale) {
        return pickDateBetween(over, initial, std::move(locale), QDate(1900, 1, 1),
                               QDate(2100, 1, 1));
    };
    seams.today = [] { return QDate::currentDate(); };
    seams.fetchCopy = [](QUrl url) { return fetchPrintableCopy(std::move(url)); };
    return seams;
}

QString FinancePage::identityKey(bool debt) {
    return debt ? QStringLiteral("debt") : QStringLiteral("statement");
}

QString FinancePage::identityCaption() const {
    const FinanceTexts texts(language());
    return m_debt ? texts["debt"] : texts["statement"];
}

FinancePage::FinancePage(const PageContext& context, FinanceView view, FinanceSeams seams,
                         QWidget* parent)
    : ReadingPage(context.session, {context.back, true, false}, parent),
      m_debt(view == FinanceView::Debt),
      m_allowed(SessionView::of(context.session).financeAccess),
      m_seams(std::move(seams)),
      m_state(FinancePageState::initial(m_seams.today(), m_debt)),
      m_model(new FinanceTableModel(m_debt, this)),
      m_sorted(new FinanceSortModel(this)) {
    setObjectName(QStringLiteral("finance-") + identityKey());
    setProperty("identityKey", identityKey());
    m_sorted->setSourceModel(m_model);
    // The compact layout's widths come from every cell: they are measured a
    // slice at a time while the window is idle, once per set of rows.
    m_measuring = new QTimer(this);
    m_measuring->setInterval(0);
    connect(m_measuring, &QTimer::timeout, this, [this] { measureSomeCells(kMeasuredPerTurn); });
    const auto rowsChanged = [this] { measureCells(); };
    connect(m_model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("finance-content"));
    paintFill(content, "page");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    if (m_allowed) {
        buildFilters(content);
        buildResult(content);
        m_export = exportButton(this, language());
        connect(m_export, &QToolButton::clicked, this, &FinancePage::exportRows);
        titleBar()->addAction(m_export);
    } else {
        m_denied = new PlainLabel(content);
        m_denied->setObjectName(QStringLiteral("finance-denied"));
        m_denied->setAlignment(Qt::AlignCenter);
        m_denied->setWordWrap(true);
        column->addWidget(m_denied, 1);
    }
    if (!m_debt) {
        // The month-end pack: its own action, beside the refresh button.
        m_pack = new QToolButton(this);
        m_pack->setObjectName(QStringLiteral("finance-pack"));
        m_pack->setIcon(lineIcon(LineIcon::Download, transportTheme().primary));
        m_pack->setAutoRaise(true);
        connect(m_pack, &QToolButton::clicked, this,
                [this] { startTask(this, writeMonthEndPack(), lcFinancePack()); });
        titleBar()->addAction(m_pack);
    }
    setContent(content);
    body()->showContent();  // the result card has its own progress and error faces
    m_message = new TransientMessage(this);
    retranslate();
    render();
    if (m_allowed) {
        load();
        loadAddresses();
    }
}

FinancePage::~FinancePage() = default;

QFrame* FinancePage::paper(QWidget* parent) {
    const Theme& theme = transportTheme();
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("finance-paper"));
    paintCard(card, {"surface", "cardBorder", theme.radius});
    return card;
}

QWidget* FinancePage::dateField(bool start, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel*& caption = start ? m_startCaption : m_endCaption;
    QLineEdit*& field = start ? m_start : m_end;
    caption = fieldCaption(box);
    field = new QLineEdit(box);
    field->setObjectName(QStringLiteral("finance-") +
                         (start ? QStringLiteral("start") : QStringLiteral("end")));
    field->setReadOnly(true);
    field->setCursor(Qt::PointingHandCursor);
    QAction* calendar = field->addAction(lineIcon(LineIcon::Calendar, transportTheme().primary),
                                         QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("finance-pick"));
    caption->setBuddy(field);
    connect(calendar, &QAction::triggered, this,
            [this, start] { startTask(this, pick(start), lcFinancePage()); });
    field->installEventFilter(this);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

void FinancePage::buildFilters(QWidget* parent) {
    QFrame* card = paper(parent);
    card->setObjectName(QStringLiteral("finance-paper"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(dateField(true, card), 0, 0);
    grid->addWidget(dateField(false, card), 0, 1);

    auto* addressBox = new QVBoxLayout;
    addressBox->setSpacing(2);
    m_addressCaption = fieldCaption(card);
    m_address = new QComboBox(card);
    m_address->setObjectName(QStringLiteral("finance-address"));
    m_addressCaption->setBuddy(m_address);
    m_address->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Narrow until the page knows its layout: a wide one widens it.
    m_address->setMinimumContentsLength(12);
    addressBox->addWidget(m_addressCaption);
    addressBox->addWidget(m_address);
    grid->addLayout(addressBox, 1, 0);
    connect(m_address, &QComboBox::activated, this, [this](int index) {
        m_state.chooseAddress(m_address->itemData(index).toString());
        render();
    });
    m_search = new QPushButton(card);
    m_search->setObjectName(QStringLiteral("finance-search"));
    m_search->setDefault(true);
    connect(m_search, &QPushButton::clicked, this, [this] { load(); });
    grid->addWidget(m_search, 1, 1, Qt::AlignBottom | Qt::AlignLeft);

    m_addressRetry = new QPushButton(card);
    m_addressRetry->setObjectName(QStringLiteral("finance-address-retry"));
    m_addressRetry->setFlat(true);
    connect(m_addressRetry, &QPushButton::clicked, this, [this] { loadAddresses(); });
    grid->addWidget(m_addressRetry, 2, 0, 1, 2, Qt::AlignLeft);
    m_addressNote = new PlainLabel(card);
    m_addressNote->setObjectName(QStringLiteral("finance-address-note"));
    m_addressNote->setWordWrap(true);
    paintCard(m_addressNote, {"notice", nullptr, 4});
    paintText(m_addressNote, "text");
    m_addressNote->setContentsMargins(8, 6, 8, 6);
    grid->addWidget(m_addressNote, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    static_cast<QVBoxLayout*>(parent->layout())->addWidget(card);
}

void FinancePage::buildResult(QWidget* parent) {
    m_result = paper(parent);
    m_result->installEventFilter(this);
    auto* column = new QVBoxLayout(m_result);
    column->setContentsMargins(0, 0, 0, 0);
    m_faces = new QStackedWidget(m_result);
    m_faces->setObjectName(QStringLiteral("finance-result"));
    column->addWidget(m_faces);

    m_progress = new QWidget(m_faces);
    auto* progressLayout = new QVBoxLayout(m_progress);
    auto* spinner = new Spinner(transportTheme().secondary, m_progress);
    spinner->setObjectName(QStringLiteral("finance-progress"));
    progressLayout->addWidget(spinner, 0, Qt::AlignCenter);

    m_errorFace = new QWidget(m_faces);
    auto* errorLayout = new QVBoxLayout(m_errorFace);
    errorLayout->addStretch();
    m_errorText = new PlainLabel(m_errorFace);
    m_errorText->setObjectName(QStringLiteral("finance-error"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    m_retry = new QPushButton(m_errorFace);
    m_retry->setObjectName(QStringLiteral("finance-retry"));
    connect(m_retry, &QPushButton::clicked, this, [this] { load(); });
    // A session the back office forgot fails every read: signing in again helps.
    m_signInAgain = new SignInAgainButton(m_errorFace);
    errorLayout->addWidget(m_errorText);
    errorLayout->addWidget(m_retry, 0, Qt::AlignCenter);
    errorLayout->addWidget(m_signInAgain, 0, Qt::AlignCenter);
    errorLayout->addStretch();

    m_empty = new PlainLabel(m_faces);
    m_empty->setObjectName(QStringLiteral("finance-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);

    m_list = new QWidget(m_faces);
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 8, 0, 0);
    listLayout->setSpacing(8);
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 8, 0);
    m_caption = new PlainLabel(m_list);
    m_caption->setObjectName(QStringLiteral("finance-caption"));
    m_caption->setContentsMargins(16, 0, 16, 0);
    captionRow->addWidget(m_caption, 1);
    m_allColumns = new QPushButton(m_list);
    m_allColumns->setObjectName(QStringLiteral("finance-all-columns"));
    m_allColumns->setCheckable(true);
    m_allColumns->setFlat(true);
    m_allColumns->hide();
    connect(m_allColumns, &QPushButton::toggled, this, [this] { arrangeWidths(); });
    captionRow->addWidget(m_allColumns);
    listLayout->addLayout(captionRow);
    if (!m_debt) {
        // What the loaded period adds up to, above its rows.
        m_totals = new PlainLabel(m_list);
        m_totals->setObjectName(QStringLiteral("finance-totals"));
        m_totals->setContentsMargins(16, 0, 16, 0);
        m_totals->setWordWrap(true);
        listLayout->addWidget(m_totals);
    }
    auto* grid = new QHBoxLayout;
    grid->setSpacing(0);
    listLayout->addLayout(grid, 1);

    m_table = new QTableView(m_list);
    m_table->setObjectName(QStringLiteral("finance-table"));
    m_table->setModel(m_sorted);
    followCurrentRow(m_table);
    styleTable(m_table);
    // The keyboard scrolls the rows; the print column's buttons are reached by Tab.
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setItemDelegate(new FinanceCellDelegate(m_table));
    // A heading sorts ascending, then descending, then back to the answer's
    // order; the rows keep the answer's order until a heading is clicked.
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setSortIndicatorShown(false);
    m_sorted->unsort();
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, m_sorted,
            &FinanceSortModel::cycle);
    connect(m_sorted, &FinanceSortModel::orderChanged, this, [this] {
        QHeaderView* header = m_table->horizontalHeader();
        header->setSortIndicatorShown(m_sorted->sorted());
        if (m_sorted->sorted()) {
            header->setSortIndicator(m_sorted->sortColumn(), m_sorted->sortOrder());
        }
        arrangeWidths();  // the running column's heading has a second line while sorted
    });
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setColumnHidden(m_model->printColumn(), true);
    m_table->viewport()->installEventFilter(this);
    grid->addWidget(m_table, 1);

    // The print column stands outside the horizontally scrolling table and
    // follows its rows.
    auto* printBox = new QWidget(m_list);
    auto* printLayout = new QVBoxLayout(printBox);
    printLayout->setContentsMargins(0, 0, 0, 0);
    printLayout->setSpacing(0);
    m_printView = new QTableView(printBox);
    m_printView->setObjectName(QStringLiteral("finance-print-column"));
    m_printView->setModel(m_sorted);
    followCurrentRow(m_printView);
    styleTable(m_printView);
    for (int c = 0; c < m_model->printColumn(); ++c) {
        m_printView->setColumnHidden(c, true);
    }
    m_printView->horizontalHeader()->setMinimumSectionSize(kPrintColumnWidth);
    m_printView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_printView->setColumnWidth(m_model->printColumn(), kPrintColumnWidth);
    // The rows' scroll bar stands right of the print column, which so stays
    // beside its rows; the two views scroll together.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_printView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_printView->setFixedWidth(kPrintColumnWidth);
    connect(m_printView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this](int, int max) {
                m_printView->setFixedWidth(
                    kPrintColumnWidth +
                    (max > 0 ? m_printView->verticalScrollBar()->sizeHint().width() : 0));
            });
    m_printView->viewport()->installEventFilter(this);
    printLayout->addWidget(m_printView, 1);
    m_printSpacer = new QWidget(printBox);
    m_printSpacer->setFixedHeight(0);
    printLayout->addWidget(m_printSpacer);
    grid->addWidget(printBox);

    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged,
            m_printView->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_printView->verticalScrollBar(), &QScrollBar::valueChanged,
            m_table->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { syncPrintButtons(); });
    connect(m_table->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        m_printSpacer->setFixedHeight(max > 0 ? m_table->horizontalScrollBar()->sizeHint().height()
                                              : 0);
    });
    connect(m_sorted, &QAbstractItemModel::layoutChanged, this, [this] { syncPrintButtons(); });
    connect(m_sorted, &QAbstractItemModel::modelReset, this, [this] { syncPrintButtons(); });

    m_faces->addWidget(m_progress);
    m_faces->addWidget(m_errorFace);
    m_faces->addWidget(m_empty);
    m_faces->addWidget(m_list);
    static_cast<QVBoxLayout*>(parent->layout())->addWidget(m_result, 1);
}

void FinancePage::retranslate() {
    const FinanceTexts texts(language());
    titleBar()->setTitle(identityCaption());
    titleBar()->setTooltips(texts["back"], texts["retry"]);
    if (m_message) {
        m_message->setLanguage(language());  // a message still shown says it anew
    }
    if (m_export) {
        retranslateExportButton(m_export, language());
    }
    m_model->setLanguage(language());
    if (m_pack) {
        const QString caption = PackTexts(language())["pack"];
        m_pack->setToolTip(caption);
        m_pack->setAccessibleName(caption);
    }
    if (m_denied) {
        m_denied->setText(texts["denied"]);
    }
    if (m_table) {
        m_table->setAccessibleName(identityCaption());
        m_printView->setAccessibleName(texts["copy"]);
    }
    if (m_start) {
        const QString pickDate = AccessTexts(language())["pickDate"];
        for (QLineEdit* field : {m_start, m_end}) {
            if (auto* pick = field->findChild<QAction*>(QStringLiteral("finance-pick"))) {
                nameFieldAction(pick, pickDate);
            }
        }
        m_startCaption->setText(texts["start"]);
        m_endCaption->setText(texts["end"]);
        m_addressCaption->setText(texts["address"]);
        m_search->setText(texts["search"]);
        m_addressRetry->setText(texts["address"] + QStringLiteral(" · ") + texts["retry"]);
        m_retry->setText(texts["retry"]);
        m_allColumns->setText(texts["allColumns"]);
        m_signInAgain->setText(KitTexts(language())["signInAgain"]);
        m_empty->setText(texts["empty"]);
        showTotals();
        m_shownAddresses.clear();  // the "all" entry follows the language
        render();
    }
}

void FinancePage::setSession(const Session& session) {
    const bool otherLanguage = sessionLanguage(session) != language();
    ReadingPage::setSession(session);  // captions, and a new list in another language
    if (otherLanguage) {
        loadAddresses();
    }
}

void FinancePage::reload() {
    load();
}

void FinancePage::load() {
    if (!m_allowed) {
        return;
    }
    if (!m_state.checkedRange()) {
        render();  // shows "dates"; nothing is sent
        return;
    }
    ++m_state.generation;
    m_state.error.reset();
    m_state.addressDropped = false;  // the search the note asked for
    m_sorted->unsort();              // a new search shows the answer's order
    // The address as the selector shows it now, for what is made of these rows.
    std::optional<QString> addressLabel;
    if (m_state.address != QLatin1String("%")) {
        addressLabel = m_state.address;
        for (const Row& row : std::as_const(m_state.addresses)) {
            if (row.value(finance_field::addressCode) == m_state.address) {
                addressLabel = row.value(finance_field::address);
            }
        }
    }
    auto read = m_seams.read;
    ReadingPage::load<QList<Row>>(
        [read, session = session(), address = m_state.address, debt = m_debt, start = m_state.start,
         end = m_state.end] { return read(session, address, debt, start, end); },
        [this, start = m_state.start, end = m_state.end, addressLabel](QList<Row> rows) {
            m_readStart = start;
            m_readEnd = end;
            m_readAddressLabel = addressLabel;
            m_state.rows = std::move(rows);
            m_state.error.reset();
            m_model->setRows(m_state.rows);
            m_periodTotals.reset();
            if (!m_debt) {
                try {
                    m_periodTotals = statementTotals(m_state.rows);
                } catch (const MoneyFormatFailure& failure) {
                    qCWarning(lcFinancePage).noquote()
                        << objectName() << "no period totals:" << failure.message();
                }
            }
            showTotals();
        });
}

void FinancePage::showTotals() {
    if (!m_totals) {
        return;
    }
    QStringList parts;
    if (m_periodTotals) {
        for (const auto& [caption, amount] : periodTotalsTexts(*m_periodTotals, language())) {
            parts << caption + QStringLiteral(": ") + amount;
        }
    }
    m_totals->setText(parts.join(QStringLiteral(" · ")));
    m_totals->setVisible(!parts.isEmpty());
}

QString FinancePage::rowOrder() const {
    const FinanceTexts texts(language());
    if (!m_sorted->sorted()) {
        return texts["originalRows"];
    }
    const QString column =
        m_model->headerData(m_sorted->sortColumn(), Qt::Horizontal, Qt::DisplayRole).toString();
    QString order =
        (m_sorted->sortOrder() == Qt::AscendingOrder ? texts["sortedUp"] : texts["sortedDown"]);
    return order.arg(column);
}

QCoro::Task<void> FinancePage::writeMonthEndPack() {
    if (m_debt || !m_allowed || m_packing || m_state.loading || m_state.rows.isEmpty()) {
        co_return;
    }
    // Everything the pack shows is taken now, as the screen shows it.
    const FinanceTexts texts(language());
    MonthEndPackInput input;
    input.session = session();
    input.start = m_readStart;
    input.end = m_readEnd;
    input.rows = m_state.rows;
    input.address = m_readAddressLabel.value_or(texts["all"]);
    input.statement = statementContent(
        *m_model, identityCaption(),
        QStringLiteral("EUR · ") + texts.recordCount(m_debt, documentCount(m_state.rows)));
    // The pack is always in the answer's order, the order of its balance.
    input.statement.header.append({texts["rowOrder"], texts["originalRows"]});
    if (m_periodTotals) {
        input.statement.header.append(periodTotalsTexts(*m_periodTotals, language()));
    }
    MonthEndPackSeams seams{m_seams.exports, m_seams.print, m_seams.fetchCopy, {}};

    m_packing = true;
    render();
    QPointer<FinancePage> self(this);
    QString message;
    bool failed = false;
    std::optional<ProxyFailure::Problem> proxy;
    try {
        auto running = runMonthEndPack(this, std::move(input), std::move(seams));
        message = co_await std::move(running);
    } catch (const std::exception& e) {
        qCWarning(lcFinancePack).noquote() << "month-end pack failed:" << e.what();
        failed = true;
        proxy = proxyProblemOf(e);
    }
    if (!self) {
        co_return;
    }
    m_packing = false;
    render();
    if (failed) {
        m_message->show(
            [proxy](const QString& code) {
                return NetworkTexts(code).causeOr(proxy, PackTexts(code)["failed"]);
            },
            language(), 8000);
    } else if (!message.isEmpty()) {
        m_message->show(message, 8000);  // the pack's report, in the pack's language
    }
}

void FinancePage::readStateChanged() {
    // Only the last request started gets here (the base drops the others).
    m_state.loading = readState() == ReadState::Running;
    if (readState() == ReadState::Failed) {
        m_state.rows.clear();
        m_state.error = QStringLiteral("error");
        m_model->setRows({});
        m_periodTotals.reset();
        showTotals();
    }
    body()->showContent();
    render();
}

void FinancePage::loadAddresses() {
    if (m_allowed) {
        startTask(this, fetchAddresses(), lcFinancePage());
    }
}

QCoro::Task<void> FinancePage::fetchAddresses() {
    QPointer<FinancePage> self(this);
    const QString code = languageCode(language());
    auto fetch = m_seams.addresses;
    std::optional<QList<Row>> rows;
    QString failure;
    try {
        rows = co_await fetch(session());
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self || languageCode(language()) != code) {
        co_return;  // gone, or the addresses of another language
    }
    if (rows) {
        m_state.takeAddresses(std::move(*rows));
    } else {
        qCWarning(lcFinancePage).noquote()
            << objectName() << "could not read the addresses:" << failure;
        m_state.addressesFailed = true;
    }
    render();
}

QCoro::Task<void> FinancePage::pick(bool start) {
    if (!m_allowed || m_state.loading) {
        co_return;
    }
    QPointer<FinancePage> self(this);
    const QString& text = start ? m_state.start : m_state.end;
    const QDate initial = financeDate(text).value_or(m_seams.today());
    auto picker = m_seams.pickDate;
    const std::optional<QDate> day =
        co_await picker(this, initial, FinanceTexts(language()).locale());
    if (!self || !day) {
        co_return;
    }
    (start ? m_state.start : m_state.end) = isoDate(*day);
    render();
}

QCoro::Task<void> FinancePage::printRow(Row row) {
    if (m_state.printing) {
        co_return;  // one copy at a time
    }
    QPointer<FinancePage> self(this);
    m_state.printing = row.value(finance_field::document);
    render();
    auto print = m_seams.print;
    auto open = m_seams.open;
    bool opened = false;
    QString failure;
    std::optional<ProxyFailure::Problem> proxy;
    try {
        const QUrl url = co_await print(session(), row);
        if (!self) {
            co_return;  // the page is gone: no browser opens for it
        }
        opened = co_await open(url);
        if (!opened) {
            failure = QStringLiteral("no program opened the printable copy");
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        proxy = proxyProblemOf(e);
    }
    if (!self) {
        co_return;
    }
    if (!opened) {
        qCWarning(lcFinancePage).noquote() << objectName() << "could not print:" << failure;
        m_message->show(
            [proxy](const QString& code) {
                return NetworkTexts(code).causeOr(proxy, FinanceTexts(code)["error"]);
            },
            language());
    }
    m_state.printing.reset();
    render();
}

bool FinancePage::canExport() const {
    return m_allowed && !m_state.loading && !m_state.error && m_sorted->rowCount() > 0;
}

void FinancePage::exportRows() {
    if (!canExport()) {
        return;
    }
    QList<ExportField> fields;
    const FinanceTableModel* model = m_model;
    const FinanceSortModel* sorted = m_sorted;
    for (int c = 0; c < model->printColumn(); ++c) {
        ExportField field;
        field.column = c;
        const FinanceColumn& column = model->column(c);
        if (column.kind == FinanceColumn::Kind::Amount) {
            // Whole cents from the amount as received, as the cell rounds it;
            // an amount that rounds to zero is empty there and here.
            field.kind = ColumnKind::Money;
            field.decimals = 2;
            field.value = [model, sorted, column](const QModelIndex& index) -> ExportCell {
                const int row = sorted->mapToSource(index).row();
                const auto value = model->rowAt(row).find(column.field);
                try {
                    const MoneyValue money = readMoney(value);
                    const mpz_class cents = roundedCents(money);
                    if (cents == 0) {
                        return {};
                    }
                    return ExportDecimal{money < 0 ? mpz_class(-cents) : cents};
                } catch (const MoneyFormatFailure&) {
                    const QString text = value.value_or(QString());
                    return text.isEmpty() ? ExportCell() : ExportCell(text);
                }
            };
        } else if (column.kind == FinanceColumn::Kind::Date) {
            field.kind = ColumnKind::Date;
            field.value = [](const QModelIndex& index) -> ExportCell {
                const QString text = index.data().toString();
                const QDate day = QDate::fromString(text, Qt::ISODate);
                if (day.isValid()) {
                    return day;
                }
                return text.isEmpty() ? ExportCell() : ExportCell(text);
            };
        }
        fields.append(field);
    }
    const QString title = titleBar()->title();
    auto table = snapshotOf(*m_sorted, title, fields);
    const int running = m_sorted->runningColumn();
    if (running >= 0) {
        // One line: the running total's heading says whether it follows the rows.
        QString heading = m_model->headerData(running, Qt::Horizontal, Qt::DisplayRole).toString();
        if (m_sorted->sorted()) {
            heading += QStringLiteral(" (") + FinanceTexts(language())["inOriginalOrder"] +
                       QLatin1Char(')');
        }
        table->columns[running].title = heading;
    }
    // The file is named after the period the rows were read for, not one
    // typed since and not searched.
    ExportRequest request{std::move(table), title, financeDate(m_readStart).value_or(QDate()),
                          financeDate(m_readEnd).value_or(QDate()), language()};
    if (ExportDialog* dialog = openExportDialog(this, std::move(request), m_seams.exports)) {
        dialog->setNote(FinanceTexts(language())["rowOrder"] + QStringLiteral(": ") + rowOrder());
    }
}

void FinancePage::render() {
    const bool loading = m_state.loading;
    if (QToolButton* refresh = titleBar()->refreshButton()) {
        refresh->setEnabled(m_allowed && !loading);
    }
    if (m_pack) {
        m_pack->setEnabled(m_allowed && !loading && !m_packing && !m_state.error &&
                           !m_state.rows.isEmpty());
    }
    if (!m_allowed) {
        return;
    }
    if (m_export) {
        m_export->setEnabled(canExport());
    }
    const FinanceTexts texts(language());
    m_start->setText(m_state.start);
    m_end->setText(m_state.end);
    m_start->setEnabled(!loading);
    m_end->setEnabled(!loading);

    if (m_shownAddresses != m_state.addresses || m_address->count() == 0) {
        const QSignalBlocker guard(m_address);
        m_shownAddresses = m_state.addresses;
        m_address->clear();
        m_address->addItem(texts["all"], QStringLiteral("%"));
        const QFontMetrics metrics(m_address->font());
        for (const Row& row : m_shownAddresses) {
            const QString label = row.value(finance_field::address);
            m_address->addItem(metrics.elidedText(label, Qt::ElideRight, 420),
                               row.value(finance_field::addressCode));
            m_address->setItemData(m_address->count() - 1, plainToolTip(label), Qt::ToolTipRole);
        }
    }
    const int selected = m_address->findData(m_state.address);
    m_address->setCurrentIndex(selected >= 0 ? selected : 0);
    m_address->setEnabled(!loading);
    m_search->setEnabled(!loading);
    m_addressRetry->setVisible(m_state.addressesFailed);
    m_addressNote->setText(texts["addressDropped"]);
    m_addressNote->setVisible(m_state.addressDropped);

    if (loading) {
        m_faces->setCurrentWidget(m_progress);
    } else if (m_state.error) {
        // A read the proxy failed says what the proxy did.
        m_errorText->setText(
            *m_state.error == QLatin1String("error")
                ? NetworkTexts(language())
                      .causeOr(proxyProblem(), texts.find(*m_state.error).value_or(QString()))
                : texts.find(*m_state.error).value_or(QString()));
        m_faces->setCurrentWidget(m_errorFace);
    } else if (m_state.rows.isEmpty()) {
        m_faces->setCurrentWidget(m_empty);
    } else {
        m_caption->setText(QStringLiteral("EUR · ") +
                           texts.recordCount(m_debt, documentCount(m_state.rows)));
        m_faces->setCurrentWidget(m_list);
        arrangeWidths();
    }
    syncPrintButtons();
}

void FinancePage::arrangeWidths() {
    if (!m_table) {
        return;
    }
    const QList<FinanceColumn>& columns = financeColumns(m_debt);
    // The compact layout keeps the date, the description and the balance in
    // view without sideways scrolling; the other columns come on demand.
    const bool compact = inCompactLayout(this);
    // A narrow window leaves the address selector less room; its entries elide.
    // Wider only once shown in a wide window: a page still being placed would
    // otherwise widen a narrow window for a moment, and it stays wide.
    m_address->setMinimumContentsLength(compact || !isVisible() ? 12 : 24);
    m_allColumns->setVisible(compact);
    const bool narrow = compact && !m_allColumns->isChecked();
    m_sorted->setRunningOnTwoLines(narrow);
    // A phone's width keeps every pixel it can for the table.
    const int side = compact ? 8 : 16;
    m_result->parentWidget()->layout()->setContentsMargins(side, 12, side, 16);
    // A column is never narrower than its heading (the running total's has a
    // second line while the rows are sorted); the description takes the rest.
    const QHeaderView* header = m_table->horizontalHeader();
    QList<int> widths;
    int sum = 0;
    int narrowDescription = kNarrowDescription;
    for (int c = 0; c < columns.size(); ++c) {
        const bool hidden = narrow && !keptInCompact(columns[c]);
        m_table->setColumnHidden(c, hidden);
        const bool description = columns[c].field == finance_field::description;
        int width = 0;
        if (hidden) {
            width = 0;
        } else if (description) {
            width = narrow ? 0 : columns[c].width;
            narrowDescription = qMax(kNarrowDescription, headingWidth(header, c));
        } else if (narrow) {
            // As wide as its heading and its widest cell, no wider.
            width = qMax(headingWidth(header, c), widestCell(c));
        } else {
            width = qMax(columns[c].width, headingWidth(header, c));
        }
        widths.append(width);
        sum += width;
    }
    // The rows reach the print column: the description takes all the room
    // the table's viewport has beyond the other columns.
    int extra = qMax(0, m_table->viewport()->width() - sum);
    if (narrow) {
        // The room beside the print column, less the frame and a scroll bar.
        const int room = m_result->width() - kPrintColumnWidth - 2 * m_table->frameWidth() -
                         m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        extra = qMax(narrowDescription, room - sum);
    }
    for (int c = 0; c < columns.size(); ++c) {
        const bool description = columns[c].field == finance_field::description;
        if (!m_table->isColumnHidden(c)) {
            m_table->setColumnWidth(c, widths[c] + (description ? extra : 0));
        }
    }
}

void FinancePage::measureCells() {
    m_widestCells.clear();
    m_measuredRows = 0;
    m_widestFont = m_table ? m_table->font() : QFont();
    if (m_table && m_model->rowCount() > kMeasuredPerTurn) {
        m_measuring->start();
    } else {
        m_measuring->stop();
    }
}

void FinancePage::measureSomeCells(int rows) {
    const QList<FinanceColumn>& columns = financeColumns(m_debt);
    const int end = qMin(m_model->rowCount(), m_measuredRows + rows);
    for (int c = 0; c < columns.size(); ++c) {
        if (sizedToCells(columns[c])) {
            int& widest = m_widestCells[c];
            widest = qMax(widest, FinanceCellDelegate::widestOneLine(*m_model, c, m_widestFont,
                                                                     m_measuredRows, end));
        }
    }
    m_measuredRows = end;
    if (m_measuredRows >= m_model->rowCount()) {
        m_measuring->stop();
    }
}

int FinancePage::widestCell(int column) {
    if (m_widestFont != m_table->font()) {
        measureCells();
    }
    // What the idle turns have not measured yet is measured now. The order
    // does not change the widest: the answer's model is measured.
    if (m_measuredRows < m_model->rowCount()) {
        measureSomeCells(m_model->rowCount());
    }
    return m_widestCells.value(column);
}

void FinancePage::syncPrintButtons() {
    if (!m_printView) {
        return;
    }
    for (const QPersistentModelIndex& index : std::as_const(m_buttonIndexes)) {
        if (index.isValid()) {
            m_printView->setIndexWidget(index, nullptr);
        }
    }
    m_buttonIndexes.clear();
    const int rows = m_sorted->rowCount();
    if (rows == 0 || m_faces->currentWidget() != m_list) {
        return;
    }
    // Buttons only for the rows in view: a long statement keeps few widgets.
    const int height = m_printView->viewport()->height();
    int first = m_printView->rowAt(0);
    int last = m_printView->rowAt(qMax(0, height - 1));
    first = qMax(0, first < 0 ? 0 : first - 2);
    last = qMin(rows - 1, last < 0 ? first + height / kRowHeight + 2 : last + 2);
    const FinanceTexts texts(language());
    const QIcon icon = lineIcon(LineIcon::Document, transportTheme().primary);
    for (int r = first; r <= last; ++r) {
        const QModelIndex index = m_sorted->index(r, m_model->printColumn());
        if (!index.data(FinanceTableModel::PrintableRole).toBool()) {
            continue;
        }
        const QString document = index.data(FinanceTableModel::DocumentRole).toString();
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("finance-copy-") + document);
        nameIconButton(button, texts["copy"] + QLatin1Char(' ') + document);
        button->setAutoRaise(true);
        button->setEnabled(!m_state.printing);
        if (m_state.printing == document) {
            auto* layout = new QHBoxLayout(button);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new Spinner(transportTheme().secondary, button), 0, Qt::AlignCenter);
        } else {
            button->setIcon(icon);
        }
        const QPersistentModelIndex source(m_sorted->mapToSource(index));
        // Queued: printing renders the column again, which replaces this button.
        connect(
            button, &QToolButton::clicked, this,
            [this, source] {
                if (source.isValid()) {
                    startTask(this, printRow(m_model->rowAt(source.row())), lcFinancePage());
                }
            },
            Qt::QueuedConnection);
        m_printView->setIndexWidget(index, button);
        m_buttonIndexes.append(index);
    }
}

bool FinancePage::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_start || watched == m_end) && event->type() == QEvent::MouseButtonRelease) {
        startTask(this, pick(watched == m_start), lcFinancePage());
        return true;
    }
    if ((watched == m_start || watched == m_end) && event->type() == QEvent::KeyPress) {
        // The keyboard opens the date dialog as a click does: Space, Enter,
        // or the desktop's keys for a drop-down (F4, Alt+Down).
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool open =
            key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter || key->key() == Qt::Key_F4 ||
            (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier));
        if (open) {
            startTask(this, pick(watched == m_start), lcFinancePage());
            return true;
        }
    }
    if (event->type() == QEvent::Resize) {
        if (watched == m_result || (m_table && watched == m_table->viewport())) {
            arrangeWidths();
        } else if (m_printView && watched == m_printView->viewport()) {
            syncPrintButtons();
        }
    }
    return ReadingPage::eventFilter(watched, event);
}

}  // namespace carvela
