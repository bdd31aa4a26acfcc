#include "ui/kit/title_bar.h"
#include "ui/kit/plain_label.h"

#include "ui/kit/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace carvela {

TitleBar::TitleBar(std::function<void()> back, QWidget* parent)
    : QWidget(parent), m_title(new PlainLabel(this)) {
    setObjectName(QStringLiteral("title-bar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#title-bar { background: white; border-bottom: 1px solid #DCE7EF; }"
        "#title-bar QToolButton { border: none; border-radius: 20px; padding: 6px; }"
        "#title-bar QToolButton:hover { background: #E8F1F6; }"));
    setFixedHeight(56);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 12, 0);
    layout->setSpacing(6);
    if (back) {
        m_back = new QToolButton(this);
        m_back->setObjectName(QStringLiteral("back"));
        m_back->setIcon(frameIcon(FrameIcon::Back, QColor(0x12, 0x3F, 0x66)));
        m_back->setIconSize(QSize(22, 22));
        m_back->setCursor(Qt::PointingHandCursor);
        connect(m_back, &QToolButton::clicked, this, [back] { back(); });
        layout->addWidget(m_back);
    } else {
        layout->addSpacing(10);
    }
    m_title->setTextFormat(Qt::PlainText);  // titles may hold answer values
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setStyleSheet(QStringLiteral("color: #123F66; font-size: 19px; font-weight: 600;"));
    layout->addWidget(m_title, 1);
}

void TitleBar::setTitle(const QString& title) { m_title->setText(title); }

QString TitleBar::title() const { return m_title->text(); }

void TitleBar::addAction(QWidget* action) {
    static_cast<QHBoxLayout*>(layout())->addWidget(action);
}

}  // namespace carvela
