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

// The widgets inside `within` that Tab visits, in order: from the first of
// them in the window's chain, Tab is pressed (the window must be active)
// until the keyboard comes round again.
QList<QWidget*> tabChain(QWidget* window, const QWidget* within);

// Pairs of neighbours in `chain` where the second comes before the first in
// reading order (above it, or left of it on the same line): "a -> b".
QStringList readingOrderBreaks(const QList<QWidget*>& chain);

// "objectName (class)" for messages.
QString describe(const QWidget* widget);

}  // namespace carvela::test
