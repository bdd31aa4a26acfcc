#include "ui/kit/navigator.h"

#include "core/platform/task.h"
#include "ui/kit/first_field.h"
#include "ui/kit/section_page.h"
#include "ui/kit/title_bar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QTextEdit>
#include <utility>

namespace carvela {

namespace {

// The property of a page that keeps where its keyboard was while a page lay over it.
constexpr char kFocusBelow[] = "carvelaFocusBelow";

// Set while a leave the user confirmed runs: the steps it takes (a page's
// back arrow that opens another section, say) leave what was discarded.
bool g_discarding = false;

// A field whose Escape is its own: typing is never a way out of the page.
bool isTextField(const QWidget* widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->isEditable();
    }
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

}  // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("navigator"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    qApp->installEventFilter(this);
}

Navigator::~Navigator() {
    qApp->removeEventFilter(this);
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    // An open drop-down closes on the Escape's shortcut check, before the key
    // itself is delivered, which then reaches the window as if nothing had
    // been open: remember whose Escape it was until the key is let go.
    const bool shortcut = event->type() == QEvent::ShortcutOverride;
    if ((shortcut || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (!shortcut) {
            m_popupEscape = false;
        } else if (QApplication::activePopupWidget()) {
            m_popupEscape = true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    // One Escape for every page of the window, and the last to see it: the
    // focused control and an open popup had it first (a dialog is a window
    // of its own and keeps its Escape); in a text field it stays there.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool closedPopup = std::exchange(m_popupEscape, false);
    if (closedPopup || QApplication::activePopupWidget() ||
        isTextField(QApplication::focusWidget())) {
        return;
    }
    goBack();
}

void Navigator::leave(QWidget* scope, std::function<void()> proceed) {
    const Unsent what = g_discarding ? Unsent::None : unsentInput(scope);
    if (what == Unsent::None) {
        proceed();
        return;
    }
    auto* navigator = qobject_cast<Navigator*>(scope);
    if (!navigator) {
        navigator = of(scope);
    }
    if (navigator && navigator->m_asking) {
        return;  // the question is open already
    }
    if (navigator) {
        navigator->m_asking = true;
    }
    startTask(navigator ? static_cast<QObject*>(navigator) : scope,
              askThenLeave(navigator, scope, what, std::move(proceed)));
}

QCoro::Task<void> Navigator::askThenLeave(QPointer<Navigator> self, QPointer<QWidget> scope,
                                          Unsent what, std::function<void()> proceed) {
    // A page shown on its own (no navigator) asks in Portuguese, the fallback.
    const LeaveQuestion question = self ? self->m_question : LeaveQuestion(askToLeave);
    const QString language = self ? self->m_language : QStringLiteral("PT");
    bool discard = false;
    {
        const auto answered = qScopeGuard([self] {
            if (self) {
                self->m_asking = false;
            }
        });
        auto asking = question(scope, what, language);
        discard = co_await std::move(asking);
    }
    if (!discard || !scope) {
        co_return;
    }
    g_discarding = true;
    const auto done = qScopeGuard([] { g_discarding = false; });
    proceed();
}

bool Navigator::goBack() {
    QWidget* page = top();
    if (!page) {
        return false;
    }
    if (auto* target = dynamic_cast<BackKeyTarget*>(page)) {
        return target->goBack();
    }
    if (auto* section = qobject_cast<SectionPage*>(page); section && section->handleBack()) {
        return true;
    }
    return TitleBar::pressBack(page);
}

void Navigator::setRoot(QWidget* root) {
    popAll();
    if (m_root && m_root != root) {
        m_stack->removeWidget(m_root);
        m_root->deleteLater();
    }
    m_root = root;
    if (root) {
        m_stack->insertWidget(0, root);
        m_stack->setCurrentWidget(root);
    }
    emit pagesChanged();
}

void Navigator::push(QWidget* page) {
    // Where the keyboard was on the page beneath, to give it back there.
    QWidget* focused = QApplication::focusWidget();
    if (QWidget* below = top(); below && focused && below->isAncestorOf(focused)) {
        below->setProperty(kFocusBelow, QVariant::fromValue(QPointer<QWidget>(focused)));
    }
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    emit pagesChanged();
}

bool Navigator::pop() {
    if (m_stack->count() <= 1) {
        return false;
    }
    QWidget* page = m_stack->widget(m_stack->count() - 1);
    QWidget* focused = QApplication::focusWidget();
    const bool hadKeyboard = !focused || page->isAncestorOf(focused);
    m_stack->removeWidget(page);
    page->deleteLater();
    m_stack->setCurrentIndex(m_stack->count() - 1);
    if (hadKeyboard) {
        // The keyboard goes back to where it was on the page now shown, not to
        // whatever control the toolkit finds next in the window.
        QWidget* below = top();
        const auto back =
            below ? below->property(kFocusBelow).value<QPointer<QWidget>>() : QPointer<QWidget>();
        if (back && back->isVisible() && back->isEnabled()) {
            back->setFocus(Qt::OtherFocusReason);
        } else {
            focusFirstField(below);
        }
    }
    emit pagesChanged();
    return true;
}

void Navigator::popAll() {
    while (m_stack->count() > 1) {
        QWidget* page = m_stack->widget(m_stack->count() - 1);
        m_stack->removeWidget(page);
        page->deleteLater();
    }
    if (m_stack->count() > 0) {
        m_stack->setCurrentIndex(0);
    }
}

int Navigator::depth() const {
    return m_stack->count();
}

QWidget* Navigator::top() const {
    return m_stack->currentWidget();
}

Navigator* Navigator::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(w)) {
            return navigator;
        }
    }
    return nullptr;
}

}  // namespace carvela
