/*
 * Asks the user for a yes or no, or for a loading date, without blocking: both functions are
 * coroutines that build a dialog, connect its buttons and then wait in answerOf() for it to close.
 * The dialog is held by a QPointer, since it is a child of the window it was asked over and can be
 * deleted with that window during the wait. The answer comes back as the dialog's result code; the
 * date goes through a local that the accept handler fills.
 */
#include "ui/requests/request_dialogs.h"

#include "core/i18n/request_texts.h"
#include "ui/kit/dialog_answer.h"
#include "ui/kit/localize.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvela {

namespace {

// Waits for a dialog's answer; the dialog is deleted only afterwards, so the
// queued answer is not lost with it.
QCoro::Task<int> answerOf(QPointer<QDialog> dialog) {
    // Unlike exec(), open() returns at once; the waiting is done by the co_await below.
    dialog->open();
    const int result = co_await dialogAnswer(dialog.data());
    // The window may have taken the dialog with it by now; the QPointer is then null and there is
    // nothing left to delete.
    if (dialog) {
        dialog->deleteLater();
    }
    co_return result;
}

}  // namespace

// The question and language are taken by value, so the coroutine keeps its own copies while it
// waits. Closing the dialog with Escape counts as no.
QCoro::Task<bool> askQuestion(QWidget* over, Question question, QString language) {
    QPointer<QDialog> dialog = new QDialog(over ? over->window() : nullptr);
    dialog->setObjectName(QStringLiteral("question-dialog"));
    dialog->setWindowTitle(question.title);
    auto* column = new QVBoxLayout(dialog);
    auto* title = new PlainLabel(question.title, dialog);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    auto* text = new PlainLabel(question.text, dialog);
    text->setWordWrap(true);
    QFormLayout* details = nullptr;
    if (!question.details.isEmpty()) {
        details = new QFormLayout;
        details->setObjectName(QStringLiteral("question-details"));
        details->setLabelAlignment(Qt::AlignLeft);
        for (const auto& [caption, value] : question.details) {
            auto* name = new PlainLabel(caption, dialog);
            name->setProperty("role", QStringLiteral("fieldLabel"));
            auto* shown = new PlainLabel(value, dialog);
            shown->setObjectName(QStringLiteral("question-detail"));
            shown->setWordWrap(true);
            shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
            details->addRow(name, shown);
        }
    }
    auto* no = new QPushButton(question.no, dialog);
    no->setObjectName(QStringLiteral("question-no"));
    no->setProperty("role", QStringLiteral("text"));
    auto* yes = new QPushButton(question.yes, dialog);
    yes->setObjectName(QStringLiteral("question-yes"));
    yes->setProperty("role", QStringLiteral("filled"));
    QPushButton* byDefault = question.safeDefault ? no : yes;
    // With safeDefault Enter answers no, otherwise yes. The focus goes to the same button, so that
    // Space agrees with Enter.
    byDefault->setDefault(true);
    byDefault->setFocus(Qt::OtherFocusReason);
    QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(no);
    buttons->addWidget(yes);
    column->addWidget(title);
    column->addWidget(text);
    if (details) {
        column->addLayout(details);
    }
    column->addLayout(buttons);
    localize(RequestTexts(language), dialog);
    // The co_await binds tighter than ==, so it is the awaited result that is compared.
    co_return co_await answerOf(dialog) == QDialog::Accepted;
}

QCoro::Task<std::optional<QDate>> pickLoadingDate(QWidget* over, QDate initial, DateRange range,
                                                  QString language) {
    const RequestTexts texts(language);
    QPointer<QDialog> dialog = new QDialog(over ? over->window() : nullptr);
    dialog->setObjectName(QStringLiteral("loading-date-dialog"));
    dialog->setWindowTitle(texts["date"]);
    auto* heading = new PlainLabel(texts["date"], dialog);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* typed = new QLineEdit(dialog);
    typed->setObjectName(QStringLiteral("loading-date-input"));
    typed->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("loading-date-calendar"));
    // The range is set before the selection, because the calendar keeps its selected date inside
    // its range. An initial date outside it is replaced by range.first: with 10 to 20 March
    // allowed, 5 March opens on 10 March.
    calendar->setDateRange(range.first, range.last);
    calendar->setSelectedDate(range.contains(initial) ? initial : range.first);
    // Filled by hand, since selectionChanged is connected only further down.
    typed->setText(dateText(calendar->selectedDate()));
    auto* error = new PlainLabel(texts["dateError"], dialog);
    error->setObjectName(QStringLiteral("loading-date-error"));
    paintText(error, "error");
    error->hide();
    auto* cancel = new QPushButton(texts["cancel"], dialog);
    cancel->setObjectName(QStringLiteral("loading-date-cancel"));
    cancel->setProperty("role", QStringLiteral("text"));
    auto* confirm = new QPushButton(texts["confirm"], dialog);
    confirm->setObjectName(QStringLiteral("loading-date-confirm"));
    confirm->setProperty("role", QStringLiteral("filled"));

    QDate chosen;
    const QLocale locale = texts.locale();
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, dialog, [=] {
        typed->setText(dateText(calendar->selectedDate()));
        error->hide();
    });
    QObject::connect(typed, &QLineEdit::textEdited, error, &QWidget::hide);
    // Copies the pointers, range and locale but takes chosen by reference, as the date has to
    // reach the local that the coroutine reads after the wait. A text that gives no date shows the
    // error and leaves the dialog open.
    const auto accept = [=, &chosen] {
        // The typed text decides: the calendar follows it when it is usable.
        const auto date = readTypedDate(typed->text(), range, locale);
        if (!date) {
            error->show();
            return;
        }
        chosen = *date;
        dialog->accept();
    };
    QObject::connect(confirm, &QPushButton::clicked, dialog, accept);
    QObject::connect(typed, &QLineEdit::returnPressed, dialog, accept);
    // Activating a day confirms too, again through the typed text, which selectionChanged fills as
    // days are picked.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* column = new QVBoxLayout(dialog);
    column->addWidget(heading);
    column->addWidget(typed);
    column->addWidget(error);
    column->addWidget(calendar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    localize(texts, dialog);

    const int result = co_await answerOf(dialog);
    // The local starts as an invalid date and only the accept handler fills it, so a cancelled or
    // closed dialog gives nullopt.
    if (result != QDialog::Accepted || !chosen.isValid()) {
        co_return std::nullopt;
    }
    co_return chosen;
}

}  // namespace carvela
