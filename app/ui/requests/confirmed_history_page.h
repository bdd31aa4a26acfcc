#pragma once

#include "ui/kit/section_page.h"
#include "ui/requests/request_seams.h"

namespace carvela {

class CustomerRequestsPage;

// The confirmed requests: only the requests page with the drafts flag off.
class ConfirmedHistoryPage : public SectionPage {
    Q_OBJECT
public:
    ConfirmedHistoryPage(const Session& session, std::function<void()> onBack,
                         RequestSeams seams = RequestSeams::standard(), QWidget* parent = nullptr);

    void setSession(const Session& session) override;
    QWidget* searchField() const override;
    void reloadPage() override;
    bool canExport() const override;
    void exportRows() override;
    CustomerRequestsPage* page() const { return m_page; }

private:
    CustomerRequestsPage* m_page;
};

}  // namespace carvela
