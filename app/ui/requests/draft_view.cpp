/*
 * Builds the full-screen view of one draft: a title bar over a request form filled from the
 * draft's row, both closing the view through one shared function.
 */
#include "ui/requests/draft_view.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/client_texts.h"
#include "ui/kit/title_bar.h"
#include "ui/requests/customer_request_form.h"

#include <QPointer>
#include <QVBoxLayout>

namespace carvela {

DraftView::DraftView(const Session& session, const Row& draft, RequestSeams seams, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("draft-view"));
    // Copies closeView now, because the seams are moved into the form further down. The guarded
    // pointer turns a call after the view is gone into nothing.
    const auto close = [self = QPointer<DraftView>(this), closeView = seams.closeView] {
        if (self && closeView) {
            closeView(self);
        }
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new TitleBar(close, this);
    const ClientTexts texts(sessionLanguage(session));
    title->setTitle(texts["continue"] + QStringLiteral(" #") +
                    draft.value(QStringLiteral("Pedido")));
    // The arrow leads back to the drafts, not to the agreed prices.
    title->setTooltips(texts["backToDrafts"], QString());
    column->addWidget(title);
    // The stretch of 1 gives the form all the height the title bar leaves.
    m_form = new CustomerRequestForm(session, RequestFormInputs::fromDraft(draft), close,
                                     std::move(seams), this);
    column->addWidget(m_form, 1);
}

}  // namespace carvela
