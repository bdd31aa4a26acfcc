#pragma once

#include "core/backoffice/row.h"
#include "core/finance/finance_page_state.h"
#include "core/finance/period_totals.h"
#include "ui/finance/finance_cell_delegate.h"
#include "ui/kit/export_dialog.h"
#include "ui/kit/reading_page.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QUrl>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace carvela {

class FinanceFilters;
class FinanceResult;
class FinanceTableModel;
class FinanceSortModel;
class TransientMessage;

Q_DECLARE_LOGGING_CATEGORY(lcFinancePage)

// What the finance page asks of the world; tests answer it without a network.
struct FinanceSeams {
    std::function<QCoro::Task<QList<Row>>(Session session, QString address, bool debt,
                                          QString start, QString end)>
        read;
    std::function<QCoro::Task<QList<Row>>(Session session)> addresses;
    std::function<QCoro::Task<QUrl>(Session session, Row row)> print;
    // Opens an address in the system browser; false when nothing could.
    std::function<QCoro::Task<bool>(QUrl url)> open;
    // A day between 1900-01-01 and 2100-01-01 in a locale; empty when cancelled.
    std::function<QCoro::Task<std::optional<QDate>>(QWidget* over, QDate initial, QString locale)>
        pickDate;
    std::function<QDate()> today;
    // Where the export and the month-end pack go.
    ExportSeams exports = ExportSeams::standard();
    // Each copy of the month-end pack, from the print server.
    std::function<QCoro::Task<QByteArray>(QUrl url)> fetchCopy;

    // The finance service, the platform's URL launcher, the date dialog and the clock.
    static FinanceSeams standard();
};

// The customer's current-account statement (debt false) or documents owed
// (debt true): a date range and an address, the list with its running total
// and a print column that opens printable copies in the system browser.
// Only level-7 customers see more than an explanation.
// The two lists the page shows: the whole current account, or only the
// documents still owed.
enum class FinanceView { Statement, Debt };

class FinancePage : public ReadingPage {
    Q_OBJECT
public:
    static constexpr int kPrintColumnWidth = finance_rows::kPrintColumnWidth;
    static constexpr int kHeadingHeight = finance_rows::kHeadingHeight;
    static constexpr int kRowHeight = finance_rows::kRowHeight;

    FinancePage(const PageContext& context, FinanceView view,
                FinanceSeams seams = FinanceSeams::standard(), QWidget* parent = nullptr);
    ~FinancePage() override;

    // "statement" or "debt": the two variants never share their state.
    static QString identityKey(bool debt);
    QString identityKey() const { return identityKey(m_debt); }
    QString identityCaption() const;
    bool debt() const { return m_debt; }
    bool allowed() const { return m_allowed; }
    const FinancePageState& state() const { return m_state; }
    const FinanceTableModel* model() const { return m_model; }

    // The refresh button and a new language run load().
    void reload() override;
    void setSession(const Session& session) override;

    // Requests the list for the dates and the address chosen.
    void load();
    // Requests the entries of the address selector.
    void loadAddresses();
    // Lets the user choose the start or the end date; does not load.
    QCoro::Task<void> pick(bool start);
    // The rows shown, in the order shown, without the print column.
    bool canExport() const override;
    void exportRows() override;

    // Fetches a row's printable copy and opens it; one at a time.
    QCoro::Task<void> printRow(Row row);
    // Statement: writes the month-end pack of the rows shown; one at a time.
    QCoro::Task<void> writeMonthEndPack();

protected:
    void retranslate() override;
    void readStateChanged() override;

private:
    QCoro::Task<void> fetchAddresses();
    // The one place where the widgets follow the state.
    void render();
    // The statement's period totals above the table, in the page's language.
    void showTotals();
    // The order of the rows shown, as the export states it.
    QString rowOrder() const;

    bool m_debt;
    bool m_allowed;
    FinanceSeams m_seams;
    FinancePageState m_state;
    // The range and address the rows shown were read for (no address: all).
    QString m_readStart, m_readEnd;
    std::optional<QString> m_readAddressLabel;
    std::optional<PeriodTotals> m_periodTotals;
    bool m_packing = false;
    bool m_rereading = false;  // a new language's read is about to start
    QToolButton* m_pack = nullptr;

    QLabel* m_denied = nullptr;
    FinanceFilters* m_filters = nullptr;
    FinanceResult* m_result = nullptr;
    FinanceTableModel* m_model;
    FinanceSortModel* m_sorted;
    TransientMessage* m_message = nullptr;
    QToolButton* m_export = nullptr;
};

}  // namespace carvela
