/*
 * Asks for a day in a window-modal calendar dialog without blocking the event loop. pickDate()
 * only fills in the usual range; pickDateBetween() builds the dialog, opens it and suspends until
 * the answer comes. The day is stored when the dialog is accepted, before the coroutine goes on.
 */
#include "ui/kit/date_dialog.h"
#include "ui/kit/accessible.h"
#include "ui/kit/dialog_answer.h"
#include "ui/kit/localize.h"

#include "core/i18n/request_texts.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QVBoxLayout>

namespace carvela {

QCoro::Task<std::optional<QDate>> pickDate(QWidget* over, QDate initial, QString language) {
    return pickDateBetween(over, initial, std::move(language), kFirstDay, kLastDay);
}

QCoro::Task<std::optional<QDate>> pickDateBetween(QWidget* over, QDate initial, QString language,
                                                  QDate first, QDate last) {
    // Guarded because the dialog's parent window may be destroyed, and the dialog with it, while
    // the answer is awaited.
    QPointer<QDialog> dialog = new QDialog(over ? over->window() : nullptr);
    dialog->setObjectName(QStringLiteral("date-dialog"));
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("date-dialog-calendar"));
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // A double click or Enter on a day answers at once, as OK does.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    localize(RequestTexts(language), dialog);
    nameCalendar(calendar, language);
    dialog->open();

    QDate chosen;
    // Copies the day while the calendar surely exists; after the wait it may be gone with its
    // dialog.
    QObject::connect(dialog, &QDialog::accepted, calendar,
                     [&chosen, calendar] { chosen = calendar->selectedDate(); });
    // Awaited on the dialog itself, which is deleted only after the answer: a
    // dialog deleted earlier would drop the queued answer.
    const int result = co_await dialogAnswer(dialog.data());
    if (dialog) {
        dialog->deleteLater();
    }
    // Cancelling gives no day, and neither does an acceptance that stored no valid one.
    if (result != QDialog::Accepted || !chosen.isValid()) {
        co_return std::nullopt;
    }
    co_return chosen;
}

}  // namespace carvela
