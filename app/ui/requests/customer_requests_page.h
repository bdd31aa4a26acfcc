#pragma once

#include "core/backoffice/row.h"
#include "core/requests/request_list.h"
#include "ui/kit/reading_page.h"
#include "ui/requests/request_seams.h"

#include <QCoro/QCoroTask>
#include <memory>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QToolButton;

namespace carvela {

class AdaptiveList;
class RequestListModel;
class TransientMessage;

// Which of the customer's requests a page lists.
enum class RequestListView { Drafts, Confirmed };

// The customer's requests: the drafts (continued in the request form or
// cancelled) or the confirmed requests (opened as a transport once the
// carrier has scheduled them). A card's or a row's buttons are painted; on
// the keyboard's row Enter continues a draft or opens the transport, and
// Delete cancels a draft.
class CustomerRequestsPage : public ReadingPage {
    Q_OBJECT
public:
    CustomerRequestsPage(Session session, std::function<void()> onBack, RequestListView view,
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
    AdaptiveList* list() const { return m_list; }
    // What a row's button does (RequestListModel::Action), as a click or its key.
    void act(int shownRow, int action);

    // The requests the filters show, in their order, without the actions.
    QWidget* searchField() const override;
    bool canExport() const override;
    void exportRows() override;

protected:
    void retranslate() override;

private:
    void refilter();
    void render();
    void openTransport(const QString& transport);

    RequestSeams m_seams;
    std::shared_ptr<const RequestRows> m_requests;
    RequestListFilter m_filter;
    QList<int> m_shown;
    const RequestRows* m_selectedFrom = nullptr;  // what m_shown was selected from, and how
    RequestListFilter m_selectedWith;
    bool m_busy = false;

    QLabel* m_osCaption = nullptr;
    QLineEdit* m_os = nullptr;
    QLabel* m_guideCaption = nullptr;
    QLineEdit* m_guide = nullptr;
    QLabel* m_searchCaption;
    QLineEdit* m_search;
    QPushButton* m_clear;
    QPushButton* m_apply;
    AdaptiveList* m_list;
    RequestListModel* m_model;
    TransientMessage* m_message = nullptr;
    QToolButton* m_export;
};

}  // namespace carvela
