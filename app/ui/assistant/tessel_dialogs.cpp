/*
 * Asks the assistant page's two questions in window-modal dialogs, as coroutines that open the
 * dialog, suspend until it is answered and then return the choice. The window may destroy the
 * dialog during that wait, so each holds it in a QPointer and treats a null one as a cancelled
 * question.
 */
#include "ui/assistant/tessel_dialogs.h"

#include "ui/kit/dialog_answer.h"
#include "ui/kit/plain_label.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvela {

namespace {

constexpr int kMaxComment = 2000;

}  // namespace

QCoro::Task<bool> askToClearConversation(QWidget* over, TesselTexts texts) {
    // Owned by the window, not the page: it outlives a page that goes away
    // meanwhile, and is deleted once answered (not on close, which could
    // drop the queued answer).
    QPointer<QMessageBox> box = new QMessageBox(over->window());
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(texts["clear"]);
    box->setText(texts["clearQuestion"]);
    box->addButton(texts["cancel"], QMessageBox::RejectRole);
    QPushButton* yes = box->addButton(texts["clear"], QMessageBox::AcceptRole);
    box->setWindowModality(Qt::WindowModal);
    box->open();
    // Guarded like the box, its parent, so that no dead button is compared after the wait.
    QPointer<QPushButton> accepted(yes);
    co_await dialogAnswer(box.data());
    const bool yesClicked = box && accepted && box->clickedButton() == accepted;
    if (box) {
        box->deleteLater();
    }
    co_return yesClicked;
}

QCoro::Task<std::optional<QString>> askForRatingComment(QWidget* over, TesselTexts texts) {
    QPointer<QDialog> dialog = new QDialog(over->window());
    dialog->setWindowTitle(texts["comment"]);
    auto* column = new QVBoxLayout(dialog);
    auto* title = new PlainLabel(texts["comment"], dialog);
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    auto* field = new QPlainTextEdit(dialog);
    field->setObjectName(QStringLiteral("tessel-comment"));
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 4 + 12);
    // setPlainText() emits textChanged again from inside this handler. A paste of 2,500 characters
    // is cut to 2,000; the nested call finds 2,000, which is not above the limit, and ends there.
    // The cut also puts the cursor at the start, hence the move to the end. Lengths are in UTF-16
    // units, so an emoji may count as two.
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field] {
        const QString text = field->toPlainText();
        if (text.size() > kMaxComment) {
            field->setPlainText(text.left(kMaxComment));
            field->moveCursor(QTextCursor::End);
        }
    });
    column->addWidget(field);
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(texts["cancel"], QDialogButtonBox::RejectRole);
    buttons->addButton(texts["save"], QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(buttons);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    field->setFocus();
    const int result = co_await dialogAnswer(dialog.data());
    // Checked before field is used, as the field is destroyed together with the dialog.
    if (!dialog) {
        co_return std::nullopt;
    }
    const QString text = field->toPlainText();
    dialog->deleteLater();  // the text holder goes with it
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    // Saving an empty field gives an empty text, which callers can tell from the nullopt of a
    // cancel.
    co_return text;
}

}  // namespace carvela
