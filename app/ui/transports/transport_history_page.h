#pragma once

#include "core/backoffice/row.h"
#include "core/transports/transport_history_state.h"
#include "ui/kit/date_dialog.h"
#include "ui/kit/export_dialog.h"
#include "ui/kit/reading_page.h"

#include <QCoro/QCoroTask>
#include <functional>

class QCalendarWidget;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class QModelIndex;

namespace carvela {

class TransientMessage;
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
// with a filter panel) or the agenda (a month, with its calendar).
class TransportHistoryPage : public ReadingPage {
    Q_OBJECT
public:
    // Tables need this width; narrower lists show cards.
    static constexpr int kTableWidth = 700;
    // Agenda layouts: calendar at the side from this width, above from this height.
    static constexpr int kCalendarBeside = 780;
    static constexpr int kCalendarAbove = 520;

    enum class AgendaLayout { Beside, Above, Button };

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
    AgendaLayout agendaLayout() const { return m_agendaLayout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;
    void readStateChanged() override;

private:
    QCoro::Task<void> pickPeriodDate(bool start);
    // Makes the table of many rows on a worker thread, then opens the dialog.
    QCoro::Task<void> pickAgendaDay();
    void buildFilterPanel();
    void buildAgendaPanel();
    // Filters the rows again; `previous` is the filter before a change.
    void refilter(const TransportFilter* previous = nullptr);
    void takeFields(const TransportFilter& previous);
    // The one place where the widgets follow the state.
    void render();
    void arrangeList();
    void fitColumns();
    void arrangeAgenda();
    void clickIndex(const QModelIndex& index);
    void openIndex(const QModelIndex& index);

    TransportHistorySeams m_seams;
    TransportHistoryState m_state;
    bool m_rendering = false;
    AgendaLayout m_agendaLayout = AgendaLayout::Beside;

    QWidget* m_content;
    QGridLayout* m_contentLayout;

    // History: the filter panel.
    QWidget* m_filterPanel = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_endButton = nullptr;
    QLabel* m_orderCaption = nullptr;
    QLineEdit* m_order = nullptr;
    QLabel* m_guideCaption = nullptr;
    QLineEdit* m_guide = nullptr;
    QLabel* m_statusCaption = nullptr;
    QComboBox* m_status = nullptr;
    QLabel* m_searchCaption = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_apply = nullptr;
    QList<StatusOption> m_shownOptions;

    // Agenda: the calendar, its button on short screens, and the header.
    QCalendarWidget* m_calendar = nullptr;
    QPushButton* m_calendarButton = nullptr;
    QWidget* m_agendaHeader = nullptr;
    QLabel* m_agendaPeriod = nullptr;
    QPushButton* m_agendaAll = nullptr;
    QToolButton* m_calendarExport = nullptr;
    TransientMessage* m_message = nullptr;

    // The list: empty text, table or cards.
    QStackedWidget* m_list;
    QLabel* m_empty;
    QTableView* m_table;
    QListView* m_cards;
    TransportTableModel* m_model;
    QToolButton* m_export;
};

}  // namespace carvela
