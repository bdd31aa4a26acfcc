#pragma once

#include "core/backoffice/row.h"
#include "core/transports/transport_history_state.h"
#include "ui/kit/date_dialog.h"
#include "ui/kit/export_dialog.h"
#include "ui/kit/reading_page.h"
#include "ui/transports/agenda_panel.h"
#include "ui/transports/transport_list.h"

#include <QCoro/QCoroTask>
#include <functional>

class QGridLayout;
class QToolButton;

namespace carvela {

class TransientMessage;
class TransportFilterPanel;
class TransportTableModel;

// What the history page asks of the world; tests answer it without a network.
struct TransportHistorySeams {
    std::function<QCoro::Task<QList<Row>>(Session session, QString start, QString end)> history;
    DatePicker pickDate;
    std::function<QDate()> today;
    // Shows a transport's detail above the page.
    std::function<void(QWidget* page, const Session& session, const QString& transport)> openDetail;
    // Where the export and the agenda's calendar file go.
    ExportSeams exports = ExportSeams::standard();

    // The client service, the date dialog, the clock and the window's page stack.
    static TransportHistorySeams standard();
};

// The two faces of the transports page.
enum class TransportListView {
    History,  // the last three months, with a filter panel
    Agenda,   // a month, with its calendar
};

// The customer's transports for a period: the history (last three months,
// with a filter panel) or the agenda (a month, with its calendar). The page
// holds the state, the list and the title bar's actions; the panels above or
// beside the list tell it what the user chose.
class TransportHistoryPage : public ReadingPage {
    Q_OBJECT
public:
    static constexpr int kTableWidth = TransportList::kTableWidth;
    using AgendaLayout = AgendaPanel::Layout;

    TransportHistoryPage(const PageContext& context, TransportListView view,
                         const QString& initialStatus,
                         TransportHistorySeams seams = TransportHistorySeams::standard(),
                         QWidget* parent = nullptr);
    ~TransportHistoryPage() override;

    // Reads the period again; the filters stay.
    void reload() override;
    // Opens the detail of a shown row.
    void detail(int shownRow);
    // Agenda: saves the transports shown as an iCalendar file.
    QCoro::Task<void> saveCalendar();

    const TransportHistoryState& state() const { return m_state; }
    const TransportTableModel* model() const { return m_model; }
    bool showsTable() const;

    // The rows the filters show, in their order, with the table's columns.
    QWidget* searchField() const override;
    bool canExport() const override;
    void exportRows() override;
    AgendaLayout agendaLayout() const;

protected:
    void retranslate() override;
    void readStateChanged() override;

private:
    QCoro::Task<void> pickPeriodDate(bool start);
    QCoro::Task<void> pickAgendaDay();
    // Gives a long read its search text on a worker thread, once it is shown.
    QCoro::Task<void> indexRows(std::shared_ptr<const TransportRows> rows);
    void buildFilterPanel();
    void buildAgendaPanel();
    void chooseDay(const QDate& day);
    void showMonth(int year, int month);
    // Filters the rows again; `previous` is the filter before a change.
    void refilter(const TransportFilter* previous = nullptr);
    void takeFields();
    // The one place where the widgets follow the state.
    void render();

    TransportHistorySeams m_seams;
    TransportHistoryState m_state;

    QWidget* m_content;
    QGridLayout* m_contentLayout;

    TransportFilterPanel* m_filterPanel = nullptr;  // history
    AgendaPanel* m_agendaPanel = nullptr;           // agenda
    QToolButton* m_calendarExport = nullptr;        // agenda
    TransientMessage* m_message = nullptr;

    TransportList* m_list;
    TransportTableModel* m_model;
    QToolButton* m_export;
};

}  // namespace carvela
