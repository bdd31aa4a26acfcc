/*
 * Turns a Section into the page widget that shows it. createSectionPage picks the page class,
 * hands it the context or the parts it takes, and names the result after the section's key. The
 * history, finance and request pages get their standard seams with only the export part replaced
 * from the context. Sections without a page class end at a plain placeholder. No state is kept
 * here between calls: each call makes a new page, and the Request case also looks into the page
 * shown before.
 */
#include "ui/shell/section_pages.h"
#include "ui/kit/plain_label.h"

#include "ui/assistant/tessel_page.h"
#include "ui/finance/finance_page.h"
#include "ui/requests/customer_requests_page.h"
#include "ui/requests/mobile_request.h"
#include "ui/requests/request_pane_body.h"
#include "ui/requests/tablet_request.h"
#include "ui/transports/summary_page.h"
#include "ui/transports/transport_history_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace carvela {

namespace {

// Stands in for a section without a page of its own.
class UnavailablePage : public SectionPage {
public:
    UnavailablePage(Section section, const PageContext& context) : m_label(new PlainLabel(this)) {
        setObjectName(sectionKey(section));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setObjectName(QStringLiteral("not-available"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_label);
        // Inside the constructor this call runs this class's own setSession, so the label, made in
        // the initializer list, has its text before the page is first shown.
        setSession(context.session);
    }
    void setSession(const Session&) override {
        m_label->setText(QStringLiteral("not available yet"));
    }

private:
    QLabel* m_label;
};

// The Shell and its tests know a page by its section.
SectionPage* named(SectionPage* page, Section section) {
    // Set once the page's constructor has run, so the section's key replaces a name given there.
    page->setObjectName(sectionKey(section));
    return page;
}

// The pages' own seams, with the export's file chooser the Shell was given.
TransportHistorySeams historySeams(const PageContext& context) {
    TransportHistorySeams seams = TransportHistorySeams::standard();
    seams.exports = context.exports;
    return seams;
}

FinanceSeams financeSeams(const PageContext& context) {
    FinanceSeams seams = FinanceSeams::standard();
    seams.exports = context.exports;
    return seams;
}

RequestSeams requestSeams(const PageContext& context) {
    RequestSeams seams = RequestSeams::standard();
    seams.exports = context.exports;
    return seams;
}

}  // namespace

// No parent is given to the page here, so the caller has to place it or delete it; the Shell
// passes it to TabletShell::setPage, whose layout adopts it. The layout flag matters only for Menu
// and Request.
SectionPage* createSectionPage(Section section, const PageContext& context, bool wide) {
    switch (section) {
        case Section::Menu:
            // The wide layout shows the home page where the compact one shows its menu.
            if (wide) {
                // Named Home, not Menu, to agree with Shell::pageKey, which gives both sections
                // one key in the wide layout: moving between them keeps the page.
                return named(new SummaryPage(context), Section::Home);
            }
            // The Shell makes its compact menu page itself and does not come here for it.
            return new UnavailablePage(section, context);
        case Section::Home:
            return named(new SummaryPage(context), section);
        case Section::Agenda:
            return named(new TransportHistoryPage(context, TransportListView::Agenda, QString(),
                                                  historySeams(context)),
                         section);
        case Section::Statement:
            return named(new FinancePage(context, FinanceView::Statement, financeSeams(context)),
                         section);
        case Section::Debt:
            return named(new FinancePage(context, FinanceView::Debt, financeSeams(context)),
                         section);
        case Section::Assistant:
            return named(new TesselPage(context, TesselSeams::standard(context.assistant)),
                         section);
        // The Shell sets the previous page only when the section stays the same, as when a resize
        // turns the "-compact" key into "-wide". It drops that page after this function returns,
        // so the body must be handed over during this call. On a first visit there is no previous
        // page and the body is null.
        case Section::Request: {
            // Across the width the steps, the form and a save in flight go
            // on in the other layout.
            RequestPaneBody* body =
                context.previous ? context.previous->findChild<RequestPaneBody*>() : nullptr;
            if (wide) {
                return named(new TabletRequest(context.session, context.back, requestSeams(context),
                                               nullptr, body),
                             section);
            }
            return named(new MobileRequest(context.session, context.back, requestSeams(context),
                                           nullptr, body),
                         section);
        }
        case Section::Drafts:
            return named(new CustomerRequestsPage(context.session, context.back,
                                                  RequestListView::Drafts, requestSeams(context)),
                         section);
        case Section::Confirmed:
            return named(
                new CustomerRequestsPage(context.session, context.back, RequestListView::Confirmed,
                                         requestSeams(context)),
                section);
        case Section::History:
            return named(new TransportHistoryPage(context, TransportListView::History,
                                                  kCompletedStatus, historySeams(context)),
                         section);
        // Listed by name, without a default, so that a compiler which checks switches over enums
        // can point out a Section added later and not handled.
        case Section::Unused:
        case Section::Settings:
        case Section::Help:
            break;
    }
    return new UnavailablePage(section, context);
}

}  // namespace carvela
