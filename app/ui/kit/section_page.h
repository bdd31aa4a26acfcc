#pragma once

#include "core/assistant/tessel_endpoints.h"
#include "core/backoffice/session.h"
#include "ui/kit/export_seams.h"
#include "ui/kit/section.h"
#include "ui/kit/session_keep.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace carvela {

class SectionPage;

// What the Shell gives every page of a section.
struct PageContext {
    Session session;                    // with the Shell's language override applied
    std::function<void()> back;         // opens Section::Menu
    std::function<void(Section)> open;  // opens any section (the summary's tiles use it)
    // Where a list's export asks for its file (the desktop's dialog).
    ExportSeams exports = ExportSeams::standard();
    // Where the assistant is reached.
    TesselEndpoints assistant = TesselEndpoints::standard();
    // Kept for the signed-in session, across visits to the page.
    std::shared_ptr<SessionKeep> keep = std::make_shared<SessionKeep>();
    // The page of the same section in the other layout, when the window has
    // just crossed the wide layout's width: the new page takes over its state.
    QPointer<SectionPage> previous = nullptr;
};

// A page shown in a section of the Shell.
class SectionPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The Session changed (for example its Lingua): captions switch in place;
    // a page whose data depends on the language reads again.
    virtual void setSession(const Session& session) = 0;
    // The platform's back key or gesture; true when the page took it (a
    // page with steps of its own goes back one step).
    virtual bool handleBack() { return false; }

    // Keyboard commands the Shell routes to the page shown; a page without
    // them keeps these defaults and the command does nothing.
    // The field that Ctrl+F focuses.
    virtual QWidget* searchField() const { return nullptr; }
    // Reads everything again (F5, Ctrl+R).
    virtual void reloadPage() {}
    // Whether the page has rows to export now, and the export itself (Ctrl+E).
    virtual bool canExport() const { return false; }
    virtual void exportRows() {}
};

}  // namespace carvela
