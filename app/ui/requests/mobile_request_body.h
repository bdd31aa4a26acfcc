#pragma once

#include "core/backoffice/session.h"
#include "ui/requests/request_seams.h"

#include <QWidget>

namespace carvela {

class RequestPaneBody;
class TitleBar;

// The request section of the compact layout, full screen: its own title bar
// with a back arrow over the price list or the form.
class MobileRequestBody : public QWidget {
    Q_OBJECT
public:
    // `body`, when given, is the wide pane's body, taken over with its step,
    // form and save in flight.
    MobileRequestBody(const Session& session, std::function<void()> onBack,
                      RequestSeams seams = RequestSeams::standard(), QWidget* parent = nullptr,
                      RequestPaneBody* body = nullptr);

    void setSession(const Session& session);
    void back();
    RequestPaneBody* body() const { return m_body; }

private:
    void retranslate();

    TitleBar* m_title;
    RequestPaneBody* m_body;
};

}  // namespace carvela
