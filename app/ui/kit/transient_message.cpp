/*
 * Shows a short message over the bottom of a screen and hides it when a one-shot timer runs out.
 * Both forms of show() end in the one that keeps the wording as a function, which setLanguage()
 * calls again while the message is up.
 */
#include "ui/kit/transient_message.h"
#include "ui/kit/theme.h"

#include "ui/kit/plain_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>

namespace carvela {

TransientMessage::TransientMessage(QWidget* screen)
    : QWidget(screen), m_label(new PlainLabel(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("transient-message"));
    setAttribute(Qt::WA_StyledBackground);
    paintCard(this, {"toast", nullptr, 6});
    paintText(m_label, "onToast");
    m_label->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    screen->installEventFilter(this);
    // Without this a child made before its screen is shown would appear along with it.
    hide();
}

void TransientMessage::show(MessageWording wording, const QString& language, int milliseconds) {
    m_wording = std::move(wording);
    m_label->setText(m_wording ? m_wording(language) : QString());
    place();
    QWidget::show();
    raise();
    // Starting a running timer restarts it, so a second message gets its full time.
    m_timer->start(milliseconds);
}

void TransientMessage::show(const QString& text, int milliseconds) {
    show([text](const QString&) { return text; }, QString(), milliseconds);
}

void TransientMessage::setLanguage(const QString& language) {
    if (m_wording && !isHidden()) {
        m_label->setText(m_wording(language));
        place();
    }
}

QString TransientMessage::text() const {
    return isHidden() ? QString() : m_label->text();
}

bool TransientMessage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize && isVisible()) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

// On a screen 400 wide the message is 368 wide at x 16; on one 1000 wide it stops at 560, at x
// 220. The 32 and 24 taken for the label are the layout's margins on both sides.
void TransientMessage::place() {
    const QWidget* screen = parentWidget();
    const int width = qMin(screen->width() - 32, 560);
    const int height = m_label->heightForWidth(width - 32) + 24;
    setGeometry((screen->width() - width) / 2, screen->height() - height - 16, width, height);
}

}  // namespace carvela
