/*
 * Lays out a back arrow and a title above the shared pane body and passes the section's commands
 * on to it. The body holds the step, so this page keeps no selection of its own and reads the
 * title from the body again after a selection or Session change. Search, reload and export look up
 * the price list at each call, because it may not exist.
 */
#include "ui/requests/tablet_request.h"
#include "ui/kit/accessible.h"

#include "ui/kit/plain_label.h"
#include "ui/requests/combined_price_list.h"

#include "core/backoffice/session_view.h"
#include "core/i18n/request_texts.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/requests/request_pane_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace carvela {

TabletRequest::TabletRequest(const Session& session, std::function<void()> onBack,
                             RequestSeams seams, QWidget* parent, RequestPaneBody* body)
    : SectionPage(parent) {
    setObjectName(QStringLiteral("tablet-request"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(4);
    auto* header = new QHBoxLayout;
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("request-pane-back"));
    m_back->setIcon(lineIcon(LineIcon::Back, transportTheme().primary));
    m_back->setAutoRaise(true);
    m_title = new PlainLabel(this);
    m_title->setObjectName(QStringLiteral("request-pane-title"));
    QFont large = m_title->font();
    // Scaled from the label's own size, so a 10 point font becomes 16.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setWeight(QFont::ExtraBold);
    m_title->setFont(large);
    paintText(m_title, "primary");
    header->addWidget(m_back);
    header->addWidget(m_title, 1);
    column->addLayout(header);
    m_body = adoptPaneBody(body, session, this);
    if (!m_body) {
        // The callback and the seams given here go only to a new body; an adopted one is brought
        // up to the Session alone.
        m_body = new RequestPaneBody(session, std::move(onBack), std::move(seams), this);
    }
    column->addWidget(m_body, 1);
    connect(m_back, &QToolButton::clicked, m_body, &RequestPaneBody::back);
    connect(m_body, &RequestPaneBody::selectionChanged, this, &TabletRequest::retranslate);
    // Has to come after the body is set, since the texts are chosen by its Session and its
    // selection.
    retranslate();
}

void TabletRequest::setSession(const Session& session) {
    m_body->setSession(session);
    retranslate();
}

bool TabletRequest::handleBack() {
    m_body->back();
    // The step back is always reported as handled: from the price list, the body itself leaves the
    // section.
    return true;
}

void TabletRequest::retranslate() {
    const RequestTexts texts(sessionLanguage(m_body->session()));
    nameIconButton(m_back, texts["back"]);
    m_title->setText((m_body->selection() ? texts["newTransport"] : texts["combinedPrices"]));
}

QWidget* TabletRequest::searchField() const {
    const auto* list = findChild<CombinedPriceList*>();
    // A list that exists but is hidden offers no search field.
    return list && list->isVisible() ? list->searchField() : nullptr;
}

void TabletRequest::reloadPage() {
    // The price list reads again; a form being filled keeps what was typed.
    if (auto* list = findChild<CombinedPriceList*>(); list && list->isVisible()) {
        list->reload();
    }
}

bool TabletRequest::canExport() const {
    const auto* list = findChild<CombinedPriceList*>();
    return list && list->canExport();
}

void TabletRequest::exportRows() {
    if (auto* list = findChild<CombinedPriceList*>()) {
        list->exportRows();
    }
}

}  // namespace carvela
