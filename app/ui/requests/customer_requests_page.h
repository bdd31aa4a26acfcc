#pragma once

#include "core/backoffice/row.h"
#include "core/requests/request_list.h"
#include "ui/kit/reading_page.h"
#include "ui/requests/request_actions_bar.h"
#include "ui/requests/request_seams.h"

#include <QCoro/QCoroTask>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace carvela {

class IndexWidgetDelegate;
class RequestListModel;
class TransientMessage;

// The customer's requests: the drafts (continued in the request form or
// cancelled) or the confirmed requests (opened as a transport once the
// carrier has scheduled them).
class CustomerRequestsPage : public ReadingPage {
    Q_OBJECT
public:
    // Tables need this width; narrower lists show cards.
    static constexpr int kTableWidth = 700;

    CustomerRequestsPage(Session session, std::function<void()> onBack, bool drafts,
                         RequestSeams seams = RequestSeams::standard(), QWidget* parent = nullptr);
    ~CustomerRequestsPage() override;

    void reload() override;
    // The status label of a row.
    QString status(const Row& row) const;
    // Opens a draft in the request form above the page; the list reads
    // again when that view closes.
    void continueDraft(const Row& row);
    // Asks, then cancels a draft once; one cancellation at a time.
    QCoro::Task<void> cancel(Row row);

    bool drafts() const { return m_filter.drafts; }
    bool busy() const { return m_busy; }
    const RequestListFilter& filter() const { return m_filter; }
    const RequestListModel* model() const { return m_model; }
    bool showsTable() const;
    QString lastMessage() const;

    // The requests the filters show, in their order, without the actions.
    QWidget* searchField() const override;
    bool canExport() const override;
    void exportRows() override;

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refilter();
    void render();
    void arrange();
    void fillVisible();
    void openTransport(const QString& transport);
    RequestActionsBar::Handlers handlersFor(const Row& row);

    RequestSeams m_seams;
    std::shared_ptr<const RequestRows> m_requests;
    RequestListFilter m_filter;
    QList<int> m_shown;
    const RequestRows* m_selectedFrom = nullptr;  // what m_shown was selected from, and how
    RequestListFilter m_selectedWith;
    bool m_busy = false;
    bool m_filling = false;
    QList<int> m_madeCards;  // rows with a card or buttons, since the rows last changed
    QList<int> m_madeBars;

    QLabel* m_osCaption = nullptr;
    QLineEdit* m_os = nullptr;
    QLabel* m_guideCaption = nullptr;
    QLineEdit* m_guide = nullptr;
    QLabel* m_searchCaption;
    QLineEdit* m_search;
    QPushButton* m_clear;
    QPushButton* m_apply;
    QStackedWidget* m_list;
    QLabel* m_empty;
    QTableView* m_table = nullptr;
    QListView* m_cards = nullptr;
    IndexWidgetDelegate* m_cardSizes = nullptr;
    RequestListModel* m_model;
    TransientMessage* m_message = nullptr;
    QToolButton* m_export;
};

}  // namespace carvela
