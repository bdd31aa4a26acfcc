/*
 * Walks Qt's focus chain once from the page and gives the keyboard to the first usable field,
 * keeping the first other Tab stop as a fallback.
 */
#include "ui/kit/first_field.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace carvela {

namespace {

bool isTabStopIn(const QWidget* w, const QWidget* page) {
    // A widget with a focus proxy is passed over, since its focus would land on the proxy.
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(page) &&
           w->isEnabled();
}

}  // namespace

bool isFieldOrList(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

void focusFirstField(QWidget* page) {
    if (!page) {
        return;
    }
    QWidget* first = nullptr;
    // The chain is a ring through the whole window, so the walk ends when it is back at the page
    // and skips widgets outside it.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !isTabStopIn(w, page)) {
            continue;
        }
        if (isFieldOrList(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!first) {
            first = w;
        }
    }
    (first ? first : page)->setFocus(Qt::OtherFocusReason);
}

}  // namespace carvela
