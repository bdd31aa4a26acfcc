#pragma once

class QWidget;

namespace carvela {

// Gives the keyboard to a page: to its first field or list (a Tab stop that
// takes typing or arrows), else to its first Tab stop, else to the page
// itself, so that keys still reach the page rather than nothing.
void focusFirstField(QWidget* page);

// True for a control that takes typing or arrows: a field, a drop-down, a
// list or a table.
bool isFieldOrList(const QWidget* widget);

}  // namespace carvela
