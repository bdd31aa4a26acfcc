/*
 * Adapts the request body to the section page interface. Session changes and back steps go to the
 * body, while search, reload and export go to the price list. That list is looked up beneath the
 * page on each call and may be absent, so each use checks the pointer first.
 */
#include "ui/requests/mobile_request.h"

#include "ui/requests/combined_price_list.h"

#include "ui/requests/mobile_request_body.h"

#include <QVBoxLayout>

namespace carvela {

MobileRequest::MobileRequest(const Session& session, std::function<void()> onBack,
                             RequestSeams seams, QWidget* parent, RequestPaneBody* body)
    : SectionPage(parent),
      m_body(new MobileRequestBody(session, std::move(onBack), std::move(seams), this, body)) {
    setObjectName(QStringLiteral("mobile-request"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
}

void MobileRequest::setSession(const Session& session) {
    m_body->setSession(session);
}

// Reports the step as handled whatever the body does with it, so the caller has nothing left to
// do.
bool MobileRequest::handleBack() {
    m_body->back();
    return true;
}

// A list that exists but is hidden, for example behind another step, offers no search field.
QWidget* MobileRequest::searchField() const {
    const auto* list = findChild<CombinedPriceList*>();
    return list && list->isVisible() ? list->searchField() : nullptr;
}

void MobileRequest::reloadPage() {
    // The price list reads again; a form being filled keeps what was typed.
    if (auto* list = findChild<CombinedPriceList*>(); list && list->isVisible()) {
        list->reload();
    }
}

bool MobileRequest::canExport() const {
    const auto* list = findChild<CombinedPriceList*>();
    return list && list->canExport();
}

void MobileRequest::exportRows() {
    if (auto* list = findChild<CombinedPriceList*>()) {
        list->exportRows();
    }
}

}  // namespace carvela
