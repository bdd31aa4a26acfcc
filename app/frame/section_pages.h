#pragma once

#include "service/session.h"

#include <QWidget>
#include <functional>

namespace carvela {

// What the Shell gives every page of a section.
struct PageContext {
    Session session;                  // with the Shell's language override applied
    std::function<void()> back;       // opens section 0
    std::function<void(int)> open;    // opens any section (the summary's tiles use it)
};

// A page shown in a section of the Shell.
class SectionPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The Session changed (for example its Lingua): captions switch in place;
    // a page whose data depends on the language reads again.
    virtual void setSession(const Session& session) = 0;
};

// The page of a section: 1 summary, 3 agenda, 4 statement, 5 debt, 6 assistant,
// 7 request pane, 8 drafts, 9 confirmed, 12 history. Sections whose page is
// not part of this build show a plain "not available yet" page.
SectionPage* createSectionPage(int section, const PageContext& context, bool wide);

}  // namespace carvela
