/*
 * Fills itself with a single requests page built with the drafts flag off and hands the section
 * calls for session, search field, reload and export straight to it, so rows, filters and loading
 * are handled in that inner page and a change to them belongs there.
 */
#include "ui/requests/confirmed_history_page.h"

#include "ui/requests/customer_requests_page.h"

#include <QVBoxLayout>

namespace carvela {

ConfirmedHistoryPage::ConfirmedHistoryPage(const Session& session, std::function<void()> onBack,
                                           RequestSeams seams, QWidget* parent)
    : SectionPage(parent),
      m_page(new CustomerRequestsPage(session, std::move(onBack), false, std::move(seams), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_page);
}

void ConfirmedHistoryPage::setSession(const Session& session) {
    m_page->setSession(session);
}

QWidget* ConfirmedHistoryPage::searchField() const {
    return m_page->searchField();
}

void ConfirmedHistoryPage::reloadPage() {
    m_page->reloadPage();
}

bool ConfirmedHistoryPage::canExport() const {
    return m_page->canExport();
}

void ConfirmedHistoryPage::exportRows() {
    m_page->exportRows();
}

}  // namespace carvela
