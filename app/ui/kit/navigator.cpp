#include "ui/kit/navigator.h"

#include "ui/kit/section_page.h"
#include "ui/kit/title_bar.h"

#include <QShortcut>
#include <QStackedLayout>

namespace carvela {

Navigator::Navigator(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("navigator"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    // One Escape for every page of the window; a dialog is a window of its
    // own and keeps its Escape.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("back-key"));
    connect(escape, &QShortcut::activated, this, [this] { goBack(); });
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
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    emit pagesChanged();
}

bool Navigator::pop() {
    if (m_stack->count() <= 1) {
        return false;
    }
    QWidget* page = m_stack->widget(m_stack->count() - 1);
    m_stack->removeWidget(page);
    page->deleteLater();
    m_stack->setCurrentIndex(m_stack->count() - 1);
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
