/*
 * Builds a page's title row and a message that floats over a screen for a while. The title bar
 * gets its actions as callbacks and makes the refresh button only if it has one, so m_refresh is
 * tested before use. The message places itself, on show and again when its event filter sees the
 * screen resize, until a single-shot timer hides it.
 */
#include "ui/kit/page_title_bar.h"
#include "ui/kit/plain_label.h"

#include "ui/kit/transport_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace carvela {

PageTitleBar::PageTitleBar(std::function<void()> back, std::function<void()> refresh,
                           QWidget* parent)
    : QWidget(parent), m_back(new QToolButton(this)), m_title(new PlainLabel(this)) {
    setObjectName(QStringLiteral("title-bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setIcon(transportIcon(TransportIcon::Back));
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, [back = std::move(back)] {
        // Without a callback the button is still there, but a click does nothing.
        if (back) {
            back();
        }
    });
    row->addWidget(m_back);
    m_title->setObjectName(QStringLiteral("title"));
    QFont font = m_title->font();
    // A font sized in pixels reports -1 points and gets 14; one of 10 points becomes 13.
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 1.3 : 14);
    font.setBold(true);
    m_title->setFont(font);
    row->addWidget(m_title, 1);
    if (refresh) {
        m_refresh = new QToolButton(this);
        m_refresh->setObjectName(QStringLiteral("refresh"));
        m_refresh->setIcon(transportIcon(TransportIcon::Refresh));
        m_refresh->setAutoRaise(true);
        connect(m_refresh, &QToolButton::clicked, this, std::move(refresh));
        row->addWidget(m_refresh);
    }
}

void PageTitleBar::setTitle(const QString& title) {
    m_title->setText(title);
}

void PageTitleBar::setTooltips(const QString& back, const QString& refresh) {
    m_back->setToolTip(back);
    if (m_refresh) {
        m_refresh->setToolTip(refresh);
    }
}

TransientMessage::TransientMessage(QWidget* screen)
    : QWidget(screen), m_label(new PlainLabel(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("transient-message"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: #323232; border-radius: 6px;"));
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_label->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    screen->installEventFilter(this);
    hide();
}

void TransientMessage::show(const QString& text, int milliseconds) {
    m_label->setText(text);
    // Comes after setText because the height depends on the text. Starting the timer again
    // restarts it, so a newer message gets its full time.
    place();
    QWidget::show();
    raise();
    m_timer->start(milliseconds);
}

QString TransientMessage::text() const {
    // isHidden, unlike isVisible, stays false for a message shown on a screen that is itself not
    // visible yet.
    return isHidden() ? QString() : m_label->text();
}

bool TransientMessage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize && isVisible()) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void TransientMessage::place() {
    const QWidget* screen = parentWidget();
    // Leaves 16 pixels free at each side, up to a width of 560. The text gets 32 less for the side
    // margins, and 24 is added for those above and below: a screen 400 wide gives a message of 368
    // and text of 336.
    const int width = qMin(screen->width() - 32, 560);
    const int height = m_label->heightForWidth(width - 32) + 24;
    setGeometry((screen->width() - width) / 2, screen->height() - height - 16, width, height);
}

}  // namespace carvela
