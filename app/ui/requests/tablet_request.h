#pragma once

#include "ui/kit/section_page.h"
#include "ui/requests/request_seams.h"

class QLabel;
class QToolButton;

namespace carvela {

class RequestPaneBody;

// The request section of the wide layout, next to the side menu: a header
// with a back arrow and the step's title over the price list or the form.
class TabletRequest : public SectionPage {
    Q_OBJECT
public:
    // `body`, when given, is the pane of the other layout's body, taken over
    // with its step, form and save in flight.
    TabletRequest(const Session& session, std::function<void()> onBack,
                  RequestSeams seams = RequestSeams::standard(), QWidget* parent = nullptr,
                  RequestPaneBody* body = nullptr);

    void setSession(const Session& session) override;
    bool handleBack() override;
    // The price list's export, while the list is shown.
    QWidget* searchField() const override;
    void reloadPage() override;
    bool canExport() const override;
    void exportRows() override;
    RequestPaneBody* body() const { return m_body; }

private:
    void retranslate();

    QToolButton* m_back;
    QLabel* m_title;
    RequestPaneBody* m_body;
};

}  // namespace carvela
