#pragma once

#include "core/backoffice/session.h"
#include "core/backoffice/transport_service.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/request_seams.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedLayout;

namespace carvela {

class RequestPaneBody;

// Moves a pane's body (with its step, form and save in flight) into `pane`,
// brought up to the Session; null when there is none to move.
RequestPaneBody* adoptPaneBody(RequestPaneBody* body, const Session& session, QWidget* pane);

// The two steps of requesting a transport: the agreed-price list, then the
// request form for the chosen price. Shared by the wide and compact panes.
class RequestPaneBody : public QWidget {
    Q_OBJECT
public:
    RequestPaneBody(Session session, std::function<void()> onBack,
                    RequestSeams seams = RequestSeams::standard(), QWidget* parent = nullptr);
    ~RequestPaneBody() override;

    // From the form back to a fresh price list; from the list out of the section.
    void back();
    void choose(const CombinedPrice& price);
    // A Session of another language: the list reads again, the form keeps
    // what was typed and takes the price in the new language.
    void setSession(const Session& session);
    QCoro::Task<void> translateSelection();

    const std::optional<CombinedPrice>& selection() const { return m_selection; }
    CombinedPriceList* priceList() const { return m_list; }
    CustomerRequestForm* form() const { return m_form; }
    const Session& session() const { return m_session; }

signals:
    // The selection changed: the pane's title follows it.
    void selectionChanged();

private:
    void showList();

    Session m_session;
    std::function<void()> m_onBack;
    RequestSeams m_seams;
    std::optional<CombinedPrice> m_selection;
    QStackedLayout* m_stack;
    QPointer<CombinedPriceList> m_list;
    QPointer<CustomerRequestForm> m_form;
};

}  // namespace carvela
