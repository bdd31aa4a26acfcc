#pragma once

#include "ui/kit/icons.h"

class QLabel;
class QWidget;

namespace carvela::settings_rows {

// A card of the Settings screen, its rows in a column.
QWidget* card(QWidget* parent);

// A row: icon, title over subtitle, and the switch (or another control) at the
// right, or under the texts for a control whose entries are words.
QWidget* switchRow(QWidget* parent, LineIcon icon, QWidget* toggle, QLabel*& title,
                   QLabel*& subtitle, bool controlBelow = false);

}  // namespace carvela::settings_rows
