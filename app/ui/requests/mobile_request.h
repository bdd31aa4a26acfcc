#pragma once

#include "ui/kit/section_page.h"
#include "ui/requests/request_seams.h"

namespace carvela {

class MobileRequestBody;
class RequestPaneBody;

// The request section of the compact layout; the work is done by its body.
class MobileRequest : public SectionPage {
    Q_OBJECT
public:
    // `body`: as for the body of MobileRequestBody.
    MobileRequest(const Session& session, std::function<void()> onBack,
                  RequestSeams seams = RequestSeams::standard(), QWidget* parent = nullptr,
                  RequestPaneBody* body = nullptr);

    void setSession(const Session& session) override;
    bool handleBack() override;
    // The price list's export, while the list is shown.
    QWidget* searchField() const override;
    void reloadPage() override;
    bool canExport() const override;
    void exportRows() override;
    MobileRequestBody* body() const { return m_body; }

private:
    MobileRequestBody* m_body;
};

}  // namespace carvela
