/*
 * Switches one area of a page between a spinner, a failure column and the caller's content. The
 * constructor builds the faces once and the show methods only choose the current one, so texts,
 * cause and icons can be set whichever face is visible. The sign-in button is asked to offer
 * itself both when the failure face is chosen and when the stack is shown, because either can come
 * first.
 */
#include "ui/kit/read_state_stack.h"

#include "ui/kit/plain_label.h"
#include "ui/kit/sign_in_again.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace carvela {

namespace {

// Centres the parts vertically between two stretches. Null parts are skipped, so the constructor
// can pass a retry button it never made. The parts come without a parent and become children of
// the page through its layout.
QWidget* centredColumn(QWidget* parent, std::initializer_list<QWidget*> parts) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    for (QWidget* part : parts) {
        if (part) {
            column->addWidget(part, 0, Qt::AlignHCenter);
        }
    }
    column->addStretch();
    return page;
}

}  // namespace

ReadStateStack::ReadStateStack(QWidget* content, std::function<void()> retry, QWidget* parent)
    : QStackedWidget(parent), m_content(content) {
    auto* spinner = new Spinner(transportTheme().secondary);
    spinner->setObjectName(QStringLiteral("progress"));
    m_progress = centredColumn(this, {spinner});

    m_failureText = new PlainLabel;
    m_failureText->setObjectName(QStringLiteral("read-error"));
    m_failureText->setWordWrap(true);
    m_failureText->setAlignment(Qt::AlignCenter);
    // A wrapped label centred in a column takes its one-line height unless its width is set.
    m_failureText->setFixedWidth(340);
    m_causeText = new PlainLabel;
    m_causeText->setObjectName(QStringLiteral("read-error-cause"));
    m_causeText->setWordWrap(true);
    m_causeText->setAlignment(Qt::AlignCenter);
    m_causeText->setFixedWidth(340);
    m_causeText->hide();
    if (retry) {
        m_retry = new QPushButton;
        m_retry->setObjectName(QStringLiteral("retry"));
        m_retry->setFlat(true);
        // The callable is copied into the connection, so whatever it captures must live as long as
        // the button.
        connect(m_retry, &QPushButton::clicked, this, [retry] { retry(); });
    }
    // A session the back office no longer knows fails every read: reading
    // again cannot help, signing in again can.
    m_signInAgain = new SignInAgainButton;
    m_failure = centredColumn(this, {m_failureText, m_causeText, m_retry, m_signInAgain});

    // The first widget added becomes the current one, so a new stack shows progress until told
    // otherwise.
    addWidget(m_progress);
    addWidget(m_failure);
    addWidget(m_content);
}

void ReadStateStack::showProgress() {
    setCurrentWidget(m_progress);
}
void ReadStateStack::showFailure() {
    offerSignInAgain();
    setCurrentWidget(m_failure);
}

void ReadStateStack::offerSignInAgain() {
    m_signInAgain->offer();
}

void ReadStateStack::showEvent(QShowEvent* event) {
    // A page may fail before it is placed under the root.
    offerSignInAgain();
    QStackedWidget::showEvent(event);
}
void ReadStateStack::showContent() {
    setCurrentWidget(m_content);
}

void ReadStateStack::decorateFailure(const QIcon& icon, const QIcon& retryIcon) {
    auto* picture = new PlainLabel(m_failure);
    picture->setObjectName(QStringLiteral("read-error-icon"));
    paintIcon(picture, icon, 48);
    // The cast holds because centredColumn() gives its page a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(m_failure->layout());
    // Position 0 is the leading stretch, so 1 puts the picture directly above the read error.
    // Every call inserts a further picture, so a stack is decorated once.
    column->insertWidget(1, picture, 0, Qt::AlignHCenter);
    if (m_retry) {
        m_retry->setFlat(false);
        m_retry->setIcon(retryIcon);
    }
}

void ReadStateStack::nameParts(const QString& prefix) {
    // The spinner is not kept as a member, so it is looked up by type. The cause text and the
    // sign-in button keep the names given in the constructor.
    if (auto* spinner = m_progress->findChild<Spinner*>()) {
        spinner->setObjectName(prefix + QStringLiteral("progress"));
    }
    m_failureText->setObjectName(prefix + QStringLiteral("error"));
    if (m_retry) {
        m_retry->setObjectName(prefix + QStringLiteral("retry"));
    }
}

void ReadStateStack::setSignInAgainText(const QString& text) {
    m_signInAgain->setText(text);
}

void ReadStateStack::setCause(const QString& cause) {
    m_causeText->setText(cause);
    // Hidden and not just left blank, so that an empty cause adds no blank line between the error
    // and the buttons.
    m_causeText->setVisible(!cause.isEmpty());
}

void ReadStateStack::setTexts(const QString& readError, const QString& retry) {
    m_failureText->setText(readError);
    // Without a retry callable there is no button, and the second text is ignored.
    if (m_retry) {
        m_retry->setText(retry);
    }
}

}  // namespace carvela
