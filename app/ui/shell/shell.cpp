#include "ui/shell/shell.h"
#include "core/backoffice/session_view.h"

#include "core/i18n/languages.h"
#include "core/platform/freed_memory.h"
#include "ui/kit/first_field.h"
#include "ui/kit/navigator.h"
#include "ui/kit/theme.h"
#include "ui/kit/title_bar.h"
#include "ui/notify/notify_centre.h"
#include "ui/settings/app_footer.h"
#include "ui/settings/settings_page.h"
#include "ui/shell/client_menu.h"
#include "ui/shell/help_page.h"
#include "ui/shell/mobile_menu.h"
#include "ui/shell/mobile_nav.h"
#include "ui/shell/section_pages.h"
#include "ui/shell/tablet_shell.h"
#include "ui/transports/transport_detail_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace carvela {

namespace {

// The full menu scrolls on short windows.
class MobileMenuPage : public QScrollArea {
public:
    explicit MobileMenuPage(MobileMenu* menu) {
        setObjectName(sectionKey(Section::Menu));
        setFocusPolicy(Qt::NoFocus);  // a frame for its controls, not a Tab stop of its own
        setWidget(menu);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        paintFill(this, "page");
        viewport()->setAutoFillBackground(false);
        menu->setAutoFillBackground(false);
    }
};

}  // namespace

Shell::Shell(ShellArgs args, QWidget* parent) : ShellBase(parent), m_args(std::move(args)) {
    setObjectName(QStringLiteral("shell"));
    m_state.session = m_args.session;
    m_state.section = m_args.section;
    // Made in a narrow window, the Shell starts compact: built wide first,
    // its side menu would widen the window before the first resize.
    m_state.wide = !inCompactLayout(parent);
    setAttribute(Qt::WA_StyledBackground);
    paintFill(this, "page");

    auto open = [this](Section section) { this->open(section); };
    auto logout = [this] { this->logout(); };
    const QString code = languageCode();
    m_tablet = new TabletShell(code, Section::Home, open, logout, this);
    m_footer = new AppFooter(code, this);
    m_nav = new MobileNav(Section::Menu, open, code, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tablet, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_nav);

    qApp->installEventFilter(this);
    bindKeys();
    refresh();

    if (m_args.watch) {
        m_notify = new NotifyCentre(
            pageSession(), this,
            [self = QPointer<Shell>(this)](const WatchTarget& target) {
                if (self) {
                    self->openTarget(target);
                }
            },
            this);
    }
}

Shell::~Shell() {
    qApp->removeEventFilter(this);
}

Session Shell::pageSession() const {
    if (m_state.languageOverride) {
        return withLanguage(m_state.session, *m_state.languageOverride);
    }
    return m_state.session;
}

QString Shell::languageCode() const {
    return sessionLanguage(pageSession());
}

void Shell::setSession(const Session& session) {
    m_state.session = session;
    refresh();
    if (m_notify) {
        m_notify->setSession(pageSession());
    }
}

void Shell::openTarget(const WatchTarget& target) {
    switch (target.kind) {
        case WatchTarget::Kind::Transport:
            if (Navigator* navigator = Navigator::of(this)) {
                navigator->push(new TransportDetailPage(pageSession(), target.id));
            }
            return;
        case WatchTarget::Kind::Request:
            open(Section::Confirmed);  // validated and rejected requests were confirmed ones
            return;
        case WatchTarget::Kind::Document:
            open(Section::Debt);
            return;
        case WatchTarget::Kind::Agenda:
            open(Section::Agenda);
            return;
    }
}

void Shell::open(Section section) {
    if (section == Section::Settings) {
        if (Navigator* navigator = Navigator::of(this)) {
            SettingsArgs args;
            args.languageCode = languageCode();
            args.session = pageSession();
            args.onLanguage = [self = QPointer<Shell>(this)](const QString& tag) {
                if (self) {
                    self->changeLanguage(tag);
                }
            };
            auto* settings = new SettingsPage(std::move(args));
            if (m_notify) {
                connect(settings, &SettingsPage::saved, m_notify, &NotifyCentre::reloadInterval);
            }
            navigator->push(settings);
        }
        return;
    }
    if (section == Section::Help) {
        if (Navigator* navigator = Navigator::of(this)) {
            navigator->push(new HelpPage(languageCode()));
        }
        return;
    }
    if (m_page && pageKey(section) == m_pageKey) {
        m_state.section = section;  // the same page: nothing is left
        refresh();
        return;
    }
    Navigator::leave(m_page ? m_page.data() : static_cast<QWidget*>(this),
                     [self = QPointer<Shell>(this), section] {
                         if (self) {
                             self->m_state.section = section;
                             self->refresh();
                         }
                     });
}

void Shell::logout() {
    // Everything the window shows goes: the pages pushed over the Shell too.
    QWidget* scope = Navigator::of(this);
    Navigator::leave(scope ? scope : this, [self = QPointer<Shell>(this)] {
        if (self && self->m_args.onLogout) {
            self->m_args.onLogout();
        }
    });
}

void Shell::changeLanguage(const QString& tag) {
    m_state.languageOverride = carvela::languageCode(tag);
    refresh();
    if (m_notify) {
        m_notify->setSession(pageSession());
    }
    if (m_args.onLanguage) {
        m_args.onLanguage(tag);  // the root keeps it in the Session as well
    }
}

bool Shell::handleBack() {
    if (auto* page = qobject_cast<SectionPage*>(m_page.data()); page && page->handleBack()) {
        return true;
    }
    if (m_state.wide || m_state.section == Section::Menu) {
        return false;
    }
    open(Section::Menu);
    return true;
}

bool Shell::goBack() {
    if (handleBack()) {
        return true;
    }
    // Wide: the page's own back arrow, which leads to the summary; on the
    // summary there is nothing further back.
    const bool summary = m_state.section == Section::Menu || m_state.section == Section::Home;
    return m_state.wide && !summary && m_page && TitleBar::pressBack(m_page);
}

QList<Section> Shell::numberedSections() const {
    return m_tablet->menu()->shownSections().mid(0, 9);
}

void Shell::bindKeys() {
    // Window shortcuts: they act while the Shell is shown (a page pushed over
    // it hides it), never inside a dialog, which is a window of its own.
    const auto bind = [this](KeyCommand command) {
        if (command == KeyCommand::Back || command == KeyCommand::Move ||
            command == KeyCommand::Activate) {
            return;  // the navigator's and the toolkit's
        }
        if (command == KeyCommand::Sections) {
            for (int n = 1; n <= 9; ++n) {
                auto* shortcut = new QShortcut(sectionShortcut(n), this);
                connect(shortcut, &QShortcut::activated, this,
                        [this, n] { runCommand(KeyCommand::Sections, n); });
            }
            return;
        }
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(commandKeys(command));
        connect(shortcut, &QShortcut::activated, this, [this, command] { runCommand(command); });
    };
    for (const KeyCommand command : keyCommands()) {
        bind(command);
    }
}

bool Shell::runCommand(KeyCommand command, int number) {
    auto* page = qobject_cast<SectionPage*>(m_page.data());
    switch (command) {
        case KeyCommand::Search: {
            QWidget* field = page ? page->searchField() : nullptr;
            if (!field || !field->isVisible() || !field->isEnabled()) {
                return false;
            }
            field->setFocus(Qt::ShortcutFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                edit->selectAll();
            }
            return true;
        }
        case KeyCommand::Reload:
            if (!page) {
                return false;
            }
            page->reloadPage();
            return true;
        case KeyCommand::Sections: {
            const QList<Section> sections = numberedSections();
            if (number < 1 || number > sections.size()) {
                return false;
            }
            open(sections.at(number - 1));
            return true;
        }
        case KeyCommand::Settings:
            open(Section::Settings);
            return true;
        case KeyCommand::Help:
            open(Section::Help);
            return true;
        case KeyCommand::Export:
            if (!page || !page->canExport()) {
                return false;
            }
            page->exportRows();
            return true;
        case KeyCommand::Back:
            return goBack();
        case KeyCommand::Move:
        case KeyCommand::Activate:
            break;
    }
    return false;
}

void Shell::showEvent(QShowEvent* event) {
    ShellBase::showEvent(event);
    if (!m_focused) {
        // Signed in: the keyboard starts at the first control, the side
        // menu's first entry (or the compact page's first control).
        m_focused = true;
        QWidget* focused = QApplication::focusWidget();
        const QList<QWidget*> order = tabOrder();
        if ((!focused || !isAncestorOf(focused)) && !order.isEmpty()) {
            order.first()->setFocus(Qt::OtherFocusReason);
        }
    }
}

void Shell::resizeEvent(QResizeEvent* event) {
    ShellBase::resizeEvent(event);
    const bool wide = width() >= wideFrom;
    if (wide != m_state.wide) {
        m_state.wide = wide;
        refresh();
    }
}

bool Shell::eventFilter(QObject* watched, QEvent* event) {
    // The mouse's back button; Escape reaches the navigator, after the
    // focused control and any popup have had it.
    const bool mouse = event->type() == QEvent::MouseButtonPress &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::BackButton;
    if (mouse && !m_state.wide && isVisible()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)) && handleBack()) {
            return true;
        }
    }
    return ShellBase::eventFilter(watched, event);
}

QList<QWidget*> Shell::tabOrder() const {
    // The window's chain puts a widget where it was made: a page made after
    // the footer, or content a page makes when its read arrives, would come
    // after the footer. Reading order is by area: the side menu, the page,
    // the footer, the bottom bar; inside an area, the chain's order.
    QList<QWidget*> areas[4];
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        const bool stop = (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
                          w->isEnabled() && isAncestorOf(w);
        if (!stop) {
            continue;
        }
        const int area = m_tablet->menu()->isAncestorOf(w) ? 0
                         : m_footer->isAncestorOf(w)       ? 2
                         : m_nav->isAncestorOf(w)          ? 3
                                                           : 1;
        areas[area].append(w);
    }
    return areas[0] + areas[1] + areas[2] + areas[3];
}

bool Shell::focusNextPrevChild(bool next) {
    const QList<QWidget*> order = tabOrder();
    QWidget* focused = QApplication::focusWidget();
    const qsizetype at = order.indexOf(focused);
    if (at < 0 && focused && m_page && m_page->isAncestorOf(focused) && !focused->isVisible()) {
        // The control with the keyboard is going (a form closed after its
        // save, a card of a list read again): the keyboard stays in the page,
        // on its first field or list once the page has settled.
        keepKeyboardInPage();
        return true;
    }
    if (at < 0) {
        return ShellBase::focusNextPrevChild(next);
    }
    const qsizetype to = (at + (next ? 1 : order.size() - 1)) % order.size();
    order.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Shell::keepKeyboardInPage() {
    focusFirstField(m_page);
    QTimer::singleShot(0, this, [self = QPointer<Shell>(this)] {
        QWidget* focused = QApplication::focusWidget();
        if (self && self->m_page && (!focused || self->m_page->isAncestorOf(focused)) &&
            !isFieldOrList(focused)) {
            focusFirstField(self->m_page);
        }
    });
}

QString Shell::pageKey(Section section) const {
    const QString number = QString::number(sectionNumber(section));
    if (m_state.wide) {
        if (section == Section::Menu || section == Section::Home) {
            return QString::number(sectionNumber(Section::Home));
        }
        return section == Section::Request ? number + QStringLiteral("-wide") : number;
    }
    if (section == Section::Menu) {
        return QStringLiteral("menu");
    }
    return section == Section::Request ? number + QStringLiteral("-compact") : number;
}

void Shell::refresh() {
    const QString code = languageCode();
    const Session session = pageSession();
    const bool wide = m_state.wide;

    m_tablet->setMenuVisible(wide);
    m_tablet->menu()->setLanguage(code);
    m_tablet->menu()->setHighlighted(m_state.section == Section::Menu ? Section::Home
                                                                      : m_state.section);

    const QString key = pageKey(m_state.section);
    if (key != m_pageKey || !m_page) {
        QWidget* old = m_page;
        // The keyboard stays where it was when the page's state moves on
        // with it, else it goes to the new page's first control.
        QPointer<QWidget> focused = QApplication::focusWidget();
        const bool hadKeyboard = old && old->isAncestorOf(focused);
        // Another page: the keyboard goes with it when it was anywhere in the
        // Shell (the side menu that opened it, say), never left behind.
        const bool keyboardHere = old && (!focused || isAncestorOf(focused));
        if (key == QLatin1String("menu")) {
            m_mobileMenu = new MobileMenu(
                code, [this](Section section) { open(section); }, [this] { logout(); });
            m_page = new MobileMenuPage(m_mobileMenu);
            m_pageSection = Section::Menu;
        } else {
            PageContext context;
            context.session = session;
            context.exports = m_args.exports;
            context.assistant = m_args.assistant;
            context.keep = m_keep;
            context.back = [self = QPointer<Shell>(this)] {
                if (self) {
                    self->open(Section::Menu);
                }
            };
            context.open = [self = QPointer<Shell>(this)](Section section) {
                if (self) {
                    self->open(section);
                }
            };
            const Section section =
                (wide && m_state.section == Section::Menu) ? Section::Home : m_state.section;
            if (m_pageSection == section) {
                context.previous = qobject_cast<SectionPage*>(old);  // only the layout changed
            }
            m_page = createSectionPage(section, context, wide);
            m_pageSection = section;
        }
        m_pageKey = key;
        m_pageSession = session;
        m_tablet->setPage(m_page);
        if (old) {
            // Out of the window's tree at once: a page being dropped holds
            // nothing a later question about unsent input should count.
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
            freed_memory::releaseSoon();  // what the page held, once it is gone
        }
        if (hadKeyboard && focused && m_page->isAncestorOf(focused)) {
            focused->setFocus(Qt::OtherFocusReason);
        } else if (keyboardHere) {
            // The keyboard goes to the new page: its first field or list.
            keepKeyboardInPage();
        }
    } else if (m_mobileMenu && m_page && key == QLatin1String("menu")) {
        m_mobileMenu->setLanguage(code);
    } else if (auto* page = qobject_cast<SectionPage*>(m_page.data());
               page && !(session == m_pageSession)) {
        m_pageSession = session;
        page->setSession(session);
    }

    m_footer->setLanguage(code);
    m_footer->setVisible(!compactIos(this));
    m_nav->setVisible(!wide && m_state.section != Section::Unused &&
                      m_state.section != Section::Request);
    m_nav->setSection(m_state.section);
    m_nav->setLanguage(code);
}

}  // namespace carvela
