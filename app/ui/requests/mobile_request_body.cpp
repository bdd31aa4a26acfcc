/*
 * Puts a title bar with a back arrow above one RequestPaneBody and lets that body do the work: the
 * arrow and new sessions are passed on to it, and its selection decides the title.
 */
#include "ui/requests/mobile_request_body.h"
#include "ui/kit/accessible.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/request_texts.h"
#include "ui/kit/title_bar.h"
#include "ui/requests/request_pane_body.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace carvela {

MobileRequestBody::MobileRequestBody(const Session& session, std::function<void()> onBack,
                                     RequestSeams seams, QWidget* parent, RequestPaneBody* body)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mobile-request-body"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new TitleBar(
        [self = QPointer<MobileRequestBody>(this)] {
            if (self) {
                self->back();
            }
        },
        this);
    if (m_title->backButton()) {
        m_title->backButton()->setObjectName(QStringLiteral("request-pane-back"));
    }
    column->addWidget(m_title);
    // m_body must be set before retranslate(), which reads its session and selection. onBack and
    // seams go only to a body made here, when adoptPaneBody() gives none.
    m_body = adoptPaneBody(body, session, this);
    if (!m_body) {
        m_body = new RequestPaneBody(session, std::move(onBack), std::move(seams), this);
    }
    column->addWidget(m_body, 1);
    connect(m_body, &RequestPaneBody::selectionChanged, this, &MobileRequestBody::retranslate);
    retranslate();
}

void MobileRequestBody::setSession(const Session& session) {
    // The body takes the session first, since retranslate() reads the language from the body's
    // session.
    m_body->setSession(session);
    retranslate();
}

void MobileRequestBody::back() {
    m_body->back();
}

void MobileRequestBody::retranslate() {
    const RequestTexts texts(sessionLanguage(m_body->session()));
    if (m_title->backButton()) {
        nameIconButton(m_title->backButton(), texts["back"]);
    }
    // Runs again on each selectionChanged, so the title changes along with the selection.
    m_title->setTitle((m_body->selection() ? texts["title"] : texts["combinedPrices"]));
}

}  // namespace carvela
