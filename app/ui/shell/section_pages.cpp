#include "ui/shell/section_pages.h"
#include "ui/kit/plain_label.h"

#include "ui/assistant/tessel_page.h"
#include "ui/finance/finance_page.h"
#include "ui/requests/confirmed_history_page.h"
#include "ui/requests/customer_requests_page.h"
#include "ui/requests/mobile_request.h"
#include "ui/requests/tablet_request.h"
#include "ui/transports/summary_page.h"
#include "ui/transports/transport_history_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace carvela {

namespace {

// Stands in for a section whose page is not part of this build yet.
class UnavailablePage : public SectionPage {
public:
    UnavailablePage(int section, const PageContext& context) : m_label(new PlainLabel(this)) {
        setObjectName(QStringLiteral("section-%1").arg(section));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setObjectName(QStringLiteral("not-available"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_label);
        setSession(context.session);
    }
    void setSession(const Session&) override {
        m_label->setText(QStringLiteral("not available yet"));
    }

private:
    QLabel* m_label;
};

}  // namespace

namespace {

// The Shell and its tests know a page by its section.
SectionPage* named(SectionPage* page, int section) {
    page->setObjectName(QStringLiteral("section-%1").arg(section));
    return page;
}

}  // namespace

SectionPage* createSectionPage(int section, const PageContext& context, bool wide) {
    switch (section) {
        case 0:
            // The wide layout shows the home page where the compact one shows its menu.
            if (wide) {
                return named(new SummaryPage(context), 1);
            }
            return new UnavailablePage(section, context);
        case 1:
            return named(new SummaryPage(context), section);
        case 3:
            return named(new TransportHistoryPage(context, true, QString()), section);
        case 4:
            return named(new FinancePage(context, false), section);
        case 5:
            return named(new FinancePage(context, true), section);
        case 6:
            return named(new TesselPage(context), section);
        case 7:
            if (wide) {
                return named(new TabletRequest(context.session, context.back), section);
            }
            return named(new MobileRequest(context.session, context.back), section);
        case 8:
            return named(new CustomerRequestsPage(context.session, context.back, true), section);
        case 9:
            return named(new ConfirmedHistoryPage(context.session, context.back), section);
        case 12:
            return named(new TransportHistoryPage(context, false, QStringLiteral("F")), section);
        default:
            return new UnavailablePage(section, context);
    }
}

}  // namespace carvela
