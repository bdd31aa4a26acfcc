/*
 * Fits the height of a plain text field to its content and turns Enter into a call of the callback
 * given at construction. Text changes and resizes lead to the same height calculation, because
 * either can change how many lines the wrapped text fills.
 */
#include "ui/assistant/tessel_question_field.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextDocument>

namespace carvela {

TesselQuestionField::TesselQuestionField(std::function<void()> submit, QWidget* parent)
    : QPlainTextEdit(parent), m_submit(std::move(submit)) {
    setObjectName(QStringLiteral("tessel-question"));
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, &TesselQuestionField::fit);
    fit();
}

void TesselQuestionField::edit(const QString& question) {
    setPlainText(question);
    moveCursor(QTextCursor::End);
    setFocus();
}

void TesselQuestionField::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        m_submit();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TesselQuestionField::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fit();
}

void TesselQuestionField::fit() {
    // The document of a plain text edit gives its height in lines, not pixels: 7 wrapped lines are
    // held to 4, and an empty field still counts as 1.
    const int lines = qBound(1, int(document()->size().height()), 4);
    const int height = fontMetrics().lineSpacing() * lines + int(2 * document()->documentMargin()) +
                       2 * frameWidth() + 4;
    setVerticalScrollBarPolicy(document()->size().height() > 4 ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    // A new height brings another resize event, which comes back here; the comparison ends that
    // loop.
    if (height != this->height()) {
        setFixedHeight(height);
    }
}

}  // namespace carvela
