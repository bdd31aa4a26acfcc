#pragma once

#include "core/backoffice/session.h"
#include "ui/kit/key_commands.h"
#include "ui/kit/layout_width.h"
#include "ui/kit/navigator.h"
#include "ui/kit/screens.h"
#include "ui/kit/section.h"
#include "ui/kit/session_keep.h"

#include <QPointer>
#include <memory>
#include <optional>

class QScrollArea;

namespace carvela {

class AppFooter;
class MobileMenu;
class NotifyCentre;
struct WatchTarget;
class MobileNav;
class TabletShell;

// What the Shell shows: the current section and the language chosen here.
struct ShellState {
    Session session;
    Section section = Section::Menu;
    std::optional<QString> languageOverride;  // a language code
    bool wide = true;                         // kWideLayoutFrom or more
};

// The signed-in frame: the page of the current section with the side menu
// (wide) or the bottom bar and the full menu (compact), and the footer.
class Shell : public ShellBase, public BackKeyTarget {
    Q_OBJECT
public:
    static constexpr int wideFrom = kWideLayoutFrom;

    explicit Shell(ShellArgs args, QWidget* parent = nullptr);
    ~Shell() override;

    void setSession(const Session& session) override;
    Section section() const override { return m_state.section; }

    // The one way to change what the Shell shows; Settings and Help push the
    // Settings screen and the help guide over it.
    void open(Section section);
    void changeLanguage(const QString& tag);
    // Shows what a clicked notice names: a transport's detail over the Shell,
    // a request's list, the documents owed or the agenda.
    void openTarget(const WatchTarget& target);
    // Signs out, after asking when a page holds something unsent.
    void logout();
    // The platform's back request; true when the Shell took it: a page with
    // steps of its own goes back one step, else (compact layout, any section
    // but the menu) the menu is shown.
    bool handleBack();
    // Escape: the platform's back request, and in the wide layout the page's
    // own back arrow.
    bool goBack() override;
    // Runs a keyboard command on the page shown; false when it does nothing
    // there (no search field, nothing to export, no such section).
    bool runCommand(KeyCommand command, int number = 0);
    // The sections Alt+1 … Alt+9 open: the menu's entries in its order.
    QList<Section> numberedSections() const;

    const ShellState& state() const { return m_state; }
    // The Session as the pages see it, with the language override applied.
    Session pageSession() const;
    QString languageCode() const;
    QWidget* currentPage() const { return m_page; }
    // The section whose page is shown (Menu: the full menu of the compact layout).
    std::optional<Section> pageSection() const { return m_pageSection; }
    MobileNav* mobileNav() const { return m_nav; }
    AppFooter* footer() const { return m_footer; }
    TabletShell* tabletShell() const { return m_tablet; }
    // The signed-in watch; null unless the Shell was asked to watch.
    NotifyCentre* notifyCentre() const { return m_notify; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void bindKeys();
    // The widgets Tab visits, in reading order.
    QList<QWidget*> tabOrder() const;
    // The page's first field or list takes the keyboard, now and again once
    // what the page builds on this turn is there.
    void keepKeyboardInPage();
    QString pageKey(Section section) const;

    ShellArgs m_args;
    ShellState m_state;
    TabletShell* m_tablet;
    AppFooter* m_footer;
    MobileNav* m_nav;
    QPointer<QWidget> m_page;
    QPointer<MobileMenu> m_mobileMenu;
    QString m_pageKey;
    std::optional<Section> m_pageSection;
    Session m_pageSession;  // the Session the current page was last given
    NotifyCentre* m_notify = nullptr;
    bool m_focused = false;
    // What the pages keep between visits until sign-out.
    std::shared_ptr<SessionKeep> m_keep = std::make_shared<SessionKeep>();
};

}  // namespace carvela
