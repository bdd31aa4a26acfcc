#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace carvela::test {

// The tool tip that a pointer resting on the cell's centre brings up; empty
// when none shows.
inline QString toolTipAt(QAbstractItemView& view, const QModelIndex& index) {
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 500);
    const QPoint at = view.visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace carvela::test
