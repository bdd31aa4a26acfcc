#pragma once

#include <QStringList>

class QWidget;

namespace carvela::test {

// Walks a window's tree through the toolkit's accessibility interface, as a
// screen reader sees it, and lists every interactive element that is shown
// without a name: "role objectName (class) in parent".
QStringList unnamedControls(QWidget* root);

// The accessible name and description of a widget.
QString accessibleName(QWidget* widget);
QString accessibleDescription(QWidget* widget);

// The widgets Tab visits from `start`, in order, once round the chain of its
// window: visible, enabled, taking focus by Tab, inside `within` (every one
// when null).
QList<QWidget*> tabChain(QWidget* start, const QWidget* within = nullptr);

// Pairs of neighbours in `chain` where the second comes before the first in
// reading order (above it, or left of it on the same line): "a -> b".
QStringList readingOrderBreaks(const QList<QWidget*>& chain);

// "objectName (class)" for messages.
QString describe(const QWidget* widget);

}  // namespace carvela::test
