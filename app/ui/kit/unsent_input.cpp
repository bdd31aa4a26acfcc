/*
 * Finds out what would be lost by leaving a part of the window, and asks the user whether to lose
 * it. The search reduces all holders to the single gravest answer, and that answer picks the text
 * of the dialog. The dialog is a coroutine: it opens without blocking the event loop and resumes
 * when it is answered.
 */
#include "ui/kit/unsent_input.h"

#include "core/i18n/kit_texts.h"
#include "ui/kit/dialog_answer.h"
#include "ui/kit/plain_label.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvela {

Unsent unsentInput(const QWidget* scope) {
    if (!scope) {
        return Unsent::None;
    }
    Unsent most = Unsent::None;
    // The cast goes across to an interface that is no QObject, so plain widgets are simply passed
    // over. The maximum relies on the order of the enumerators: one field with typed input and
    // another awaiting an answer give Awaiting.
    const auto consider = [&most](const QWidget* widget) {
        if (const auto* holder = dynamic_cast<const UnsentInput*>(widget)) {
            most = std::max(most, holder->unsentInput());
        }
    };
    consider(scope);
    for (const QWidget* widget : scope->findChildren<QWidget*>()) {
        consider(widget);
    }
    return most;
}

QCoro::Task<bool> askToLeave(QWidget* over, Unsent what, QString language) {
    const KitTexts texts(language);
    // Owned by the window, not the page: it outlives a page that goes away
    // meanwhile, and is deleted once answered.
    QPointer<QDialog> dialog = new QDialog(over ? over->window() : nullptr);
    dialog->setObjectName(QStringLiteral("leave-dialog"));
    dialog->setWindowTitle(texts["leaveTitle"]);
    auto* column = new QVBoxLayout(dialog);
    auto* title = new PlainLabel(texts["leaveTitle"], dialog);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    auto* text = new PlainLabel(
        (what == Unsent::Awaiting ? texts["leaveAwaiting"] : texts["leaveTyped"]), dialog);
    text->setObjectName(QStringLiteral("leave-text"));
    text->setWordWrap(true);
    text->setMinimumWidth(380);  // a few lines, not a narrow column
    auto* discard = new QPushButton(texts["discard"], dialog);
    discard->setObjectName(QStringLiteral("leave-discard"));
    discard->setProperty("role", QStringLiteral("text"));
    discard->setAutoDefault(false);  // Enter stays, wherever the keyboard is
    auto* stay = new QPushButton(texts["stay"], dialog);
    stay->setObjectName(QStringLiteral("leave-stay"));
    stay->setProperty("role", QStringLiteral("filled"));
    stay->setDefault(true);
    // Only this button accepts. Escape rejects a QDialog by itself, so it ends like the stay
    // button, with false.
    QObject::connect(discard, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(stay, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(discard);
    buttons->addWidget(stay);
    column->addWidget(title);
    column->addWidget(text);
    column->addLayout(buttons);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    stay->setFocus(Qt::OtherFocusReason);
    const int result = co_await dialogAnswer(dialog.data());
    // The window may have been destroyed during the wait and the dialog with it; the QPointer is
    // null then and there is nothing left to delete.
    if (dialog) {
        dialog->deleteLater();
    }
    co_return result == QDialog::Accepted;
}

}  // namespace carvela
