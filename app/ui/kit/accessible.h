#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class QCalendarWidget;
class QIcon;
class QLabel;
class QLineEdit;
class QWidget;

namespace carvela {

// A button that shows only an icon: its tool tip and the name a screen
// reader says, both in the page's language.
void nameIconButton(QAbstractButton* button, const QString& name);

// An action inside a field (a calendar, a refresh, the eye of a password):
// the toolkit shows it as a small button named by the action's text.
void nameFieldAction(QAction* action, const QString& name);

// The clear button of a field with one (setClearButtonEnabled).
void nameClearButton(QLineEdit* field, const QString& name);

// A month calendar, its day grid and its month arrows, in a language.
void nameCalendar(QCalendarWidget* calendar, const QString& language);

// A picture at the start of a field that only says what the field is for (a
// person, a lock, a magnifier): drawn by a label inside the field, so that it
// is not offered as a button, as an action would be.
QLabel* addFieldIcon(QLineEdit* field, const QIcon& icon);

}  // namespace carvela
