/*
 * Switches one pane between the price list and the request form, held in a stacked layout.
 * m_selection tells the step: empty on the list, set while a form is open. choose moves forward
 * and back returns, each emitting selectionChanged once the new widget is in place. A change of
 * language reads the prices again and sends the matching one through choose, which updates the
 * open form instead of replacing it.
 */
#include "ui/requests/request_pane_body.h"

#include "core/backoffice/session_view.h"
#include "core/platform/task.h"
#include "core/requests/price_filter.h"
#include "ui/kit/navigator.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/customer_request_form.h"

#include <QStackedLayout>

namespace carvela {

RequestPaneBody::RequestPaneBody(Session session, std::function<void()> onBack, RequestSeams seams,
                                 QWidget* parent)
    : QWidget(parent),
      m_session(std::move(session)),
      m_onBack(std::move(onBack)),
      m_seams(std::move(seams)),
      m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("request-pane-body"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    showList();
}

RequestPaneBody::~RequestPaneBody() = default;

// The body is moved, not rebuilt, so its form and typed text survive. An equal Session is not set
// again, which spares the list and form a needless update.
RequestPaneBody* adoptPaneBody(RequestPaneBody* body, const Session& session, QWidget* pane) {
    if (!body) {
        return nullptr;
    }
    body->setParent(pane);
    body->show();  // a widget given a new parent is hidden until shown
    if (!(body->session() == session)) {
        body->setSession(session);
    }
    return body;
}

void RequestPaneBody::showList() {
    if (m_form) {
        m_stack->removeWidget(m_form);
        // The call can come from this form's own back callback, so it is deleted later and not on
        // the spot. The QPointer turns null when that happens.
        m_form->deleteLater();
    }
    // A fresh list: it reads again and its filters start empty.
    if (m_list) {
        m_stack->removeWidget(m_list);
        m_list->deleteLater();
    }
    QPointer<RequestPaneBody> self(this);
    m_list = new CombinedPriceList(
        m_session,
        [self](const CombinedPrice& price) {
            if (self) {
                self->choose(price);
            }
        },
        m_seams, this);
    m_stack->addWidget(m_list);
    m_stack->setCurrentWidget(m_list);
}

void RequestPaneBody::choose(const CombinedPrice& price) {
    // Prices count as the same when Combinado matches, even if their other texts differ. All three
    // conditions are needed: without an open form there is nothing to update and a new one is
    // built below.
    if (m_selection && m_selection->Combinado == price.Combinado && m_form) {
        // The same price again (another language): the form keeps what was typed.
        m_selection = price;
        m_form->setPrice(RequestFormInputs::fromPrice(price));
        emit selectionChanged();
        return;
    }
    if (m_form) {
        m_stack->removeWidget(m_form);
        m_form->deleteLater();
    }
    m_selection = price;
    // The callbacks hold a QPointer, as they may be called when the body is already gone.
    QPointer<RequestPaneBody> self(this);
    m_form = requestFormFor(
        price, m_session,
        [self] {
            if (self) {
                self->back();
            }
        },
        m_seams);
    // requestFormFor is given no parent, so the body takes ownership here.
    m_form->setParent(this);
    m_stack->addWidget(m_form);
    m_stack->setCurrentWidget(m_form);
    emit selectionChanged();
}

void RequestPaneBody::back() {
    // No selection means the list is showing, so back leaves the section through the callback, if
    // one was given.
    if (!m_selection) {
        if (m_onBack) {
            m_onBack();
        }
        return;
    }
    // Back to the list drops the form: asked first when it holds something unsent.
    Navigator::leave(m_form ? static_cast<QWidget*>(m_form.data()) : this,
                     [self = QPointer<RequestPaneBody>(this)] {
                         // This may run only after the user has answered, so both the body and the
                         // selection are checked again. The selection is cleared first, so
                         // listeners of the signal find the list showing and no price selected.
                         if (self && self->m_selection) {
                             self->m_selection.reset();
                             self->showList();
                             emit self->selectionChanged();
                         }
                     });
}

void RequestPaneBody::setSession(const Session& session) {
    // Compared before m_session is overwritten; afterwards both sides would be equal and no
    // translation would start.
    const bool otherLanguage = sessionLanguage(session) != sessionLanguage(m_session);
    m_session = session;
    if (m_list) {
        m_list->setSession(session);
    }
    if (m_form) {
        m_form->setSession(session);
    }
    if (otherLanguage) {
        startTask(this, translateSelection(), lcRequests());
    }
}

// Fetches the prices for the current Session, finds the selected one by its number and passes it
// to choose. Without a selection nothing is read.
QCoro::Task<void> RequestPaneBody::translateSelection() {
    if (!m_selection) {
        co_return;
    }
    QPointer<RequestPaneBody> self(this);
    // Number and language are copied before the wait, to be compared with the members after it.
    const QString combined = m_selection->Combinado;
    const QString language = sessionLanguage(m_session);
    QList<CombinedPrice> prices;
    try {
        prices = co_await m_seams.combined(m_session);
    } catch (const std::exception& failure) {
        // The form keeps the price in the language it had.
        qCInfo(lcRequests).noquote() << "could not read the prices again:" << failure.what();
        co_return;
    }
    // The answer is dropped when the body is gone, the language has changed again or another price
    // was chosen meanwhile. self must be tested first, since the other checks read members.
    if (!self || sessionLanguage(m_session) != language || !m_selection ||
        m_selection->Combinado != combined) {
        co_return;
    }
    // A price that is no longer in the new list leaves the form with the one it had.
    if (const auto translated = priceNumbered(prices, combined)) {
        choose(*translated);
    }
}

}  // namespace carvela
