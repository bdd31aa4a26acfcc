/*
 * Helpers for checking how a window serves screen readers and the keyboard. One part walks the
 * accessibility tree and collects interactive elements without a name; the other presses Tab
 * through a window and then compares the positions of the widgets it reached. tabChain() supplies
 * the list that readingOrderBreaks() expects, and describe() words the findings of both parts. Tab
 * presses move the real keyboard focus, so the window has to be shown and active.
 */
#include "support/a11y_walk.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace carvela::test {

namespace {

// Roles for which a missing name is reported. Any other role is still walked through, so a
// nameless group does not hide the nameless button inside it.
bool interactive(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::Dial:
        case QAccessible::PageTab:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::ButtonDropGrid:
        case QAccessible::Link:
        case QAccessible::MenuItem:
        case QAccessible::Table:
        case QAccessible::List:
        case QAccessible::Tree:
        case QAccessible::ScrollBar:
            return true;
        default:
            return false;
    }
}

// Views and combo boxes are named as a whole; their items carry the rows'
// own text and are not walked.
bool walkChildren(QAccessible::Role role) {
    return role != QAccessible::Table && role != QAccessible::List && role != QAccessible::Tree &&
           role != QAccessible::ComboBox;
}

QString roleName(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
            return QStringLiteral("button");
        case QAccessible::CheckBox:
            return QStringLiteral("check box");
        case QAccessible::RadioButton:
            return QStringLiteral("radio button");
        case QAccessible::ComboBox:
            return QStringLiteral("combo box");
        case QAccessible::EditableText:
            return QStringLiteral("text field");
        case QAccessible::SpinBox:
            return QStringLiteral("spin box");
        case QAccessible::Table:
            return QStringLiteral("table");
        case QAccessible::List:
            return QStringLiteral("list");
        case QAccessible::Link:
            return QStringLiteral("link");
        case QAccessible::MenuItem:
            return QStringLiteral("menu item");
        default:
            // Roles without a wording of their own appear as their hexadecimal number, for example
            // "role 0x33" for a slider.
            return QStringLiteral("role 0x%1").arg(int(role), 0, 16);
    }
}

// Visits a node before its children and appends to the one list shared by the recursion, so
// findings come in tree order. The depth limit of 64 ends the descent in a tree that nests without
// end.
void walk(QAccessibleInterface* node, QStringList& found, int depth) {
    if (!node || !node->isValid() || depth > 64) {
        return;
    }
    const QAccessible::State state = node->state();
    // Returning here drops the whole subtree: whatever sits below a hidden node is not reported
    // either.
    if (state.invisible) {
        return;
    }
    // Null for nodes that no widget stands behind. They are still checked for a name, but their
    // finding carries the role without a place.
    auto* widget = qobject_cast<QWidget*>(node->object());
    if (widget && !widget->isVisible()) {
        return;
    }
    const QAccessible::Role role = node->role();
    // A scroll bar is named by the toolkit and not a stop of its own; a view
    // counts only where the keyboard can reach it.
    const bool view =
        role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree;
    const bool check =
        interactive(role) && role != QAccessible::ScrollBar && (!view || state.focusable);
    // A name made only of spaces is treated as missing, since trimmed() leaves nothing of it.
    if (check && node->text(QAccessible::Name).trimmed().isEmpty()) {
        QString where;
        if (widget) {
            where = describe(widget);
            if (widget->parentWidget()) {
                where += QStringLiteral(" in ") + describe(widget->parentWidget());
            }
        }
        found.append(roleName(role) + QLatin1Char(' ') + where);
    }
    if (!walkChildren(role)) {
        return;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        walk(node->child(i), found, depth + 1);
    }
}

}  // namespace

QString describe(const QWidget* widget) {
    if (!widget) {
        return QStringLiteral("(none)");
    }
    return widget->objectName() + QStringLiteral(" (") +
           QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(')');
}

// The list is also empty when the root has no accessibility interface or is not visible, so show
// the window before relying on an empty result.
QStringList unnamedControls(QWidget* root) {
    QStringList found;
    walk(QAccessible::queryAccessibleInterface(root), found, 0);
    return found;
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

QString accessibleDescription(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Description) : QString();
}

QList<QWidget*> tabChain(QWidget* window, const QWidget* within) {
    // The container itself counts as inside. It must not be null, as it is dereferenced for any
    // other widget.
    const auto inside = [within](const QWidget* w) {
        return within == w || within->isAncestorOf(w);
    };
    QWidget* start = nullptr;
    // The focus chain is a ring, so coming back to the window means that no candidate was found.
    // Widgets with a focus proxy are skipped because setFocus() on them would land on another
    // widget.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !w->focusProxy() && inside(w)) {
            start = w;
            break;
        }
    }
    if (!start) {
        return {};
    }
    start->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited{start};
    // Ends when the focus is lost or reaches a widget already visited; the 500 presses are an
    // upper bound. The key goes to the focused widget, so its own handling of Tab takes part.
    for (int i = 0; i < 500; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (!next || visited.contains(next)) {
            break;
        }
        visited.append(next);
    }
    // Filtered only now, because Tab may leave the container and come back. The widgets outside
    // had to stay in the visited list for the loop to notice a repeat.
    QList<QWidget*> chain;
    for (QWidget* w : std::as_const(visited)) {
        if (inside(w)) {
            chain.append(w);
        }
    }
    return chain;
}

QStringList readingOrderBreaks(const QList<QWidget*>& chain) {
    QStringList breaks;
    for (qsizetype i = 1; i < chain.size(); ++i) {
        const QWidget* a = chain.at(i - 1);
        const QWidget* b = chain.at(i);
        // Both rectangles are mapped to window coordinates, as neighbours in the chain can have
        // different parents.
        const QRect ra(a->mapTo(a->window(), QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(b->window(), QPoint(0, 0)), b->size());
        const bool above = rb.bottom() < ra.top();
        // Any vertical overlap makes one line. With a at x 100, rows 50 to 69, a b on rows 30 to
        // 49 is above and breaks the order; a b on rows 35 to 54 shares the line and breaks it
        // only if its right edge is left of 100.
        const bool sameLine = rb.top() <= ra.bottom() && ra.top() <= rb.bottom();
        const bool leftOf = sameLine && rb.right() < ra.left();
        if (above || leftOf) {
            breaks.append(describe(a) + QStringLiteral(" -> ") + describe(b));
        }
    }
    return breaks;
}

}  // namespace carvela::test
