/*
 * Shows one finance view, the statement or the debt list, and drives what is done with its rows:
 * search, export, printable copies and the month-end pack. User input changes m_state, and render
 * redraws the filters, the result card and the buttons from it. Searches go through the base
 * page's read and report back in readStateChanged; addresses, date picking, printing and the pack
 * run as coroutines that check after waiting whether the page still exists. The period and address
 * of the last read are kept apart from the filters, so exports and packs describe the rows rather
 * than later input.
 */
#include "ui/finance/finance_page.h"

#include "core/backoffice/client_service.h"
#include "core/backoffice/session_view.h"
#include "core/finance/current_account_rows.h"
#include "core/finance/finance_export.h"
#include "core/finance/finance_texts.h"
#include "core/finance/month_end_pack.h"
#include "core/finance/pack_texts.h"
#include "core/finance/period_totals.h"
#include "core/i18n/languages.h"
#include "core/i18n/network_texts.h"
#include "core/platform/task.h"
#include "ui/finance/finance_filters.h"
#include "ui/finance/finance_result.h"
#include "ui/finance/finance_table_model.h"
#include "ui/finance/month_end_pack_run.h"
#include "ui/kit/export_rows.h"
#include "ui/kit/icons.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace carvela {

Q_LOGGING_CATEGORY(lcFinancePage, "carvela.ui.finance")

QString FinancePage::identityKey(bool debt) {
    // The key is the same in each language and serves as an identifier; identityCaption gives the
    // translated name.
    return debt ? QStringLiteral("debt") : QStringLiteral("statement");
}

QString FinancePage::identityCaption() const {
    const FinanceTexts texts(language());
    return m_debt ? texts["debt"] : texts["statement"];
}

// Members are initialised in the order the class declares them, so m_debt and m_seams must be
// declared before m_state and m_model, which use them. m_state asks the member m_seams for today's
// date, since the parameter has been moved from by then.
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

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("finance-content"));
    paintFill(content, "page");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    // Without access there are no filters, result card or export button, just the denied text.
    // Code that uses those widgets has to check m_allowed or the pointer first.
    if (m_allowed) {
        m_filters = new FinanceFilters(content);
        connect(m_filters, &FinanceFilters::pickRequested, this,
                [this](bool start) { startTask(this, pick(start), lcFinancePage()); });
        connect(m_filters, &FinanceFilters::addressChosen, this, [this](const QString& code) {
            m_state.chooseAddress(code);
            render();
        });
        connect(m_filters, &FinanceFilters::searchRequested, this, [this] { load(); });
        connect(m_filters, &FinanceFilters::addressesRequested, this, [this] { loadAddresses(); });
        column->addWidget(m_filters);
        m_result = new FinanceResult(
            m_debt, m_model, m_sorted, [this] { load(); }, content);
        // rowAt counts in m_model's order, so the signal has to carry a row of that model and not
        // a position in the sorted table.
        connect(m_result, &FinanceResult::printRequested, this, [this](int row) {
            startTask(this, printRow(m_model->rowAt(row)), lcFinancePage());
        });
        connect(m_result, &FinanceResult::arranging, this, [this, column](bool compact) {
            // Wider only once shown in a wide window: a page still being placed
            // would otherwise widen a narrow window for a moment, and it stays wide.
            m_filters->setAddressRoom(!compact && isVisible());
            // A phone's width keeps every pixel it can for the table.
            const int side = compact ? 8 : 16;
            column->setContentsMargins(side, 12, side, 16);
        });
        column->addWidget(m_result, 1);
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
    // retranslate renders only when there are filters; this call also sets the buttons of a page
    // without access.
    render();
    // Started last, because a refused date range renders at once and render needs the widgets
    // built above.
    if (m_allowed) {
        load();
        loadAddresses();
    }
}

FinancePage::~FinancePage() = default;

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
    if (m_filters) {
        m_filters->retranslate(language());
        m_result->retranslate(language(), identityCaption());
        // The totals are kept as amounts and shown as text, so that text is composed again in the
        // new language.
        showTotals();
        render();
    }
}

void FinancePage::setSession(const Session& session) {
    const bool otherLanguage = sessionLanguage(session) != language();
    // The rows are read again at once in the new language: laying out the
    // old ones for it first (every cell measured again) would be wasted.
    m_rereading = otherLanguage;
    ReadingPage::setSession(session);  // captions, and a new list in another language
    m_rereading = false;
    // Addresses are read for one language; a reply still on its way for the old one is dropped in
    // fetchAddresses.
    if (otherLanguage) {
        loadAddresses();
    }
}

void FinancePage::reload() {
    load();
}

// Checks the dates, clears what the last search left (error, note and sort order) and hands the
// read to the base page. The request and its callback carry their own copies of the dates and
// address, so input changed meanwhile cannot be mistaken for what was read.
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
    // The label stays nullopt for "%", and the pack then writes "all" in its own language. A code
    // that the address list does not hold serves as its own label.
    if (m_state.address != QLatin1String("%")) {
        addressLabel = m_state.address;
        for (const Row& row : std::as_const(m_state.addresses)) {
            if (row.value(finance_field::addressCode) == m_state.address) {
                addressLabel = row.value(finance_field::address);
            }
        }
    }
    // Copied so that the function doing the read holds no pointer to the page.
    auto read = m_seams.read;
    ReadingPage::load<QList<Row>>(
        [read, session = session(), address = m_state.address, debt = m_debt, start = m_state.start,
         end = m_state.end] { return read(session, address, debt, start, end); },
        [this, start = m_state.start, end = m_state.end, addressLabel](QList<Row> rows) {
            // Set only when rows arrive, together with them, so period, label and rows belong to
            // the same read. A failed read leaves these as they were but empties the rows.
            m_readStart = start;
            m_readEnd = end;
            m_readAddressLabel = addressLabel;
            m_state.rows = std::move(rows);
            m_state.error.reset();
            m_model->setRows(m_state.rows);
            // Cleared first: if an amount cannot be read, the page shows no totals instead of
            // those of the previous search, and the rows still appear.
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
    if (!m_result) {
        return;
    }
    // Two totals are joined as "caption: amount · caption: amount"; without totals the result card
    // gets an empty string, which replaces the earlier text.
    QStringList parts;
    if (m_periodTotals) {
        for (const auto& [caption, amount] : periodTotalsTexts(*m_periodTotals, language())) {
            parts << caption + QStringLiteral(": ") + amount;
        }
    }
    m_result->setTotals(parts.join(QStringLiteral(" · ")));
}

QString FinancePage::rowOrder() const {
    const FinanceTexts texts(language());
    if (!m_sorted->sorted()) {
        return texts["originalRows"];
    }
    // The name comes from the table's own heading, so the sentence names the column as the user
    // sees it.
    const QString column =
        m_model->headerData(m_sorted->sortColumn(), Qt::Horizontal, Qt::DisplayRole).toString();
    QString order =
        (m_sorted->sortOrder() == Qt::AscendingOrder ? texts["sortedUp"] : texts["sortedDown"]);
    return order.arg(column);
}

// Collects a copy of all the pack needs before the first wait, runs it and then shows one message.
// m_packing is set from just before the run until it ends, failed or not, so a second click
// meanwhile does nothing.
QCoro::Task<void> FinancePage::writeMonthEndPack() {
    if (m_debt || !m_allowed || m_packing || m_state.loading || m_state.rows.isEmpty()) {
        co_return;
    }
    // Everything the pack shows is taken now, as the screen shows it.
    const FinanceTexts texts(language());
    MonthEndPackInput input;
    input.session = session();
    // The dates of the read, not those in the filters, which may have been changed since without a
    // new search.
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
    // Stays empty when the run ends without a report, and then no message is shown.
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
    // The page may have been closed during the run, so no member may be used before this check;
    // the handler above writes only to locals for that reason.
    if (!self) {
        co_return;
    }
    m_packing = false;
    render();
    if (failed) {
        // Given as a function of the language, so that a message still on screen can be worded
        // again when retranslate passes on a new one.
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
    // A failed read empties the rows, the model and the totals, so no figures of an earlier search
    // remain beside the error.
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
    // The coroutine keeps its own copy of the function, which outlives the page if that closes
    // during the wait. pick and printRow do the same with theirs.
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
        // The addresses already listed stay; the flag makes the filter card show its retry button.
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
    // A date that cannot be read opens the dialog on today.
    const QDate initial = financeDate(text).value_or(m_seams.today());
    auto picker = m_seams.pickDate;
    const std::optional<QDate> day =
        co_await picker(this, initial, FinanceTexts(language()).locale());
    // A dismissed dialog gives no day and leaves the date as it was.
    if (!self || !day) {
        co_return;
    }
    (start ? m_state.start : m_state.end) = isoDate(*day);
    // This only updates the filter: the rows and the period kept for them stay until the next
    // search.
    render();
}

// The row is taken by value, because a new search may replace the model's rows while the copy is
// being fetched.
QCoro::Task<void> FinancePage::printRow(Row row) {
    if (m_state.printing) {
        co_return;  // one copy at a time
    }
    QPointer<FinancePage> self(this);
    // The document marks which row is being printed and, while set, turns further print requests
    // away.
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
    // Both failures end here: an exception, which may bring the proxy's cause, and a copy that no
    // program opened, which has none and gets the general error text.
    if (!opened) {
        qCWarning(lcFinancePage).noquote() << objectName() << "could not print:" << failure;
        m_message->show(
            [proxy](const QString& code) {
                return NetworkTexts(code).causeOr(proxy, FinanceTexts(code)["error"]);
            },
            language());
    }
    // Reached after success and failure alike; if it stayed set, the page would print no further
    // copy.
    m_state.printing.reset();
    render();
}

// render uses this for the button, and exportRows asks again, so a click that comes after the
// state has changed does nothing.
bool FinancePage::canExport() const {
    return m_allowed && !m_state.loading && !m_state.error && m_sorted->rowCount() > 0;
}

void FinancePage::exportRows() {
    if (!canExport()) {
        return;
    }
    // The rows as shown (a copy that shares their data), in their order; the
    // table is made of them on a worker thread when they are many.
    QList<Row> shown;
    shown.reserve(m_sorted->rowCount());
    for (int r = 0; r < m_sorted->rowCount(); ++r) {
        // A position in the sorted table is mapped back before rowAt: if sorting puts the model's
        // row 7 first, r = 0 reads row 7.
        shown.append(m_model->rowAt(m_sorted->mapToSource(m_sorted->index(r, 0)).row()));
    }
    const QString title = titleBar()->title();
    // Counted before the call below, whose lambda moves the list away. Arguments have no fixed
    // order of evaluation, so asking for the size there could give 0.
    const qsizetype count = shown.size();
    // The file is named after the period the rows were read for, not one
    // typed since and not searched.
    ExportRequest request{nullptr, title, financeDate(m_readStart).value_or(QDate()),
                          financeDate(m_readEnd).value_or(QDate()), language()};
    // The lambda captures values only and no pointer to the page, as it may run on another thread.
    openExportWhenMade(
        this, std::move(request), count,
        [title, rows = std::move(shown), debt = m_debt, lingua = language(),
         sorted = m_sorted->sorted()] {
            return std::make_shared<TableSnapshot>(
                financeExportTable(title, rows, debt, lingua, sorted));
        },
        m_seams.exports, FinanceTexts(language())["rowOrder"] + QStringLiteral(": ") + rowOrder());
}

// Brings the widgets in line with m_state and may be called at any time once they are built. The
// result card shows one face, chosen in the order progress, failure, empty, rows; a running search
// therefore shows progress although the previous rows are still in m_state.
void FinancePage::render() {
    const bool loading = m_state.loading;
    if (QToolButton* refresh = titleBar()->refreshButton()) {
        refresh->setEnabled(m_allowed && !loading);
    }
    // The pack button exists on a statement page even without access, so it is set before the
    // return below and stays disabled there.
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
    m_filters->render(m_state, language());
    m_result->setPrinting(m_state.printing);
    if (loading) {
        m_result->showProgress();
    } else if (m_state.error) {
        // A read the proxy failed says what the proxy did.
        m_result->showFailure(
            *m_state.error == QLatin1String("error")
                ? NetworkTexts(language())
                      .causeOr(proxyProblem(), texts.find(*m_state.error).value_or(QString()))
                : texts.find(*m_state.error).value_or(QString()));
    } else if (m_state.rows.isEmpty()) {
        m_result->showEmpty();
    } else if (!m_rereading) {
        m_result->showRows(QStringLiteral("EUR · ") +
                           texts.recordCount(m_debt, documentCount(m_state.rows)));
    }
}

}  // namespace carvela
