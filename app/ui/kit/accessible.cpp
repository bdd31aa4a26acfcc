/*
 * Gives icon-only controls and the toolkit's ready-made widgets the names that tool tips and
 * screen readers present, and draws a decorative icon inside a line edit. The parts of a calendar
 * and the clear action of a field are looked up by their internal object names, then go through
 * the same helpers as ordinary buttons and actions. A part that is not found is passed over.
 */
#include "ui/kit/accessible.h"

#include "core/i18n/access_texts.h"
#include "ui/kit/theme.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

namespace carvela {

void nameIconButton(QAbstractButton* button, const QString& name) {
    button->setToolTip(name);
    button->setAccessibleName(name);
}

void nameFieldAction(QAction* action, const QString& name) {
    action->setText(name);
    action->setToolTip(name);
}

void nameClearButton(QLineEdit* field, const QString& name) {
    // The toolkit's own action; its button takes the action's text as its name.
    const auto actions = field->findChildren<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
    // The clear action exists only once setClearButtonEnabled(true) has run, so call this
    // afterwards; before that the list is empty and nothing is named.
    for (QAction* action : actions) {
        nameFieldAction(action, name);
    }
}

void nameCalendar(QCalendarWidget* calendar, const QString& language) {
    const AccessTexts texts(language);
    calendar->setAccessibleName(texts["calendar"]);
    // The toolkit's own parts, found by the names it gives them.
    if (auto* grid = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"))) {
        grid->setAccessibleName(texts["calendar"]);
    }
    if (auto* previous =
            calendar->findChild<QAbstractButton*>(QStringLiteral("qt_calendar_prevmonth"))) {
        nameIconButton(previous, texts["previousMonth"]);
    }
    if (auto* next =
            calendar->findChild<QAbstractButton*>(QStringLiteral("qt_calendar_nextmonth"))) {
        nameIconButton(next, texts["nextMonth"]);
    }
}

QLabel* addFieldIcon(QLineEdit* field, const QIcon& icon) {
    constexpr int side = 16;
    // The icon spans x 10 to 25 and the text margin set below is 30 without counting inset, so
    // raising inset alone pushes the icon towards the text.
    constexpr int inset = 10;
    auto* label = new QLabel(field);
    label->setObjectName(QStringLiteral("field-icon"));
    paintIcon(label, icon, side);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    // A widget holds one layout, so a field can take one such icon.
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(inset, 0, 0, 0);
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // The text after the icon and a field's inner space (the style's 8 pixels).
    field->setTextMargins(side + 6 + 8, 0, 6, 0);
    return label;
}

}  // namespace carvela
