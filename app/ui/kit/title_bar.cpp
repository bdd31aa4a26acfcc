#include "ui/kit/title_bar.h"

#include "ui/kit/accessible.h"
#include "ui/kit/icons.h"
#include "ui/kit/look_style.h"
#include "ui/kit/navigator.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace carvela {

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

TitleBar::TitleBar(std::function<void()> back, std::function<void()> refresh, QWidget* parent)
    : QWidget(parent), m_title(new PlainLabel(this)) {
    const Theme& theme = transportTheme();
    setObjectName(QStringLiteral("title-bar"));
    setAttribute(Qt::WA_StyledBackground);
    // The bar's buttons are round and flat: the style draws them so.
    paintFill(this, "surface");
    setProperty(LookStyle::kBottomLine, QStringLiteral("divider"));
    // At least 56 high; a title of two lines in a narrow window makes it taller.
    setMinimumHeight(56);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 12, 0);
    layout->setSpacing(6);
    if (back) {
        m_back = toolButton(this, "back", lineIcon(LineIcon::Back, theme.primary));
        // Leaving the page asks first when it holds something unsent.
        connect(m_back, &QToolButton::clicked, this, [this, back = std::move(back)] {
            Navigator::leave(parentWidget() ? parentWidget() : this, back);
        });
        layout->addWidget(m_back);
    } else {
        layout->addSpacing(10);
    }
    m_title->setObjectName(QStringLiteral("title"));
    paintText(m_title, "primary");
    setPixelFont(m_title, 19, 600);
    // A long title takes two lines rather than widening a narrow window.
    m_title->setWordWrap(true);
    layout->addWidget(m_title, 1);
    if (refresh) {
        m_refresh = toolButton(this, "refresh", lineIcon(LineIcon::Refresh, theme.primary));
        connect(m_refresh, &QToolButton::clicked, this, std::move(refresh));
        layout->addWidget(m_refresh);
    }
}

bool TitleBar::pressBack(QWidget* page) {
    for (TitleBar* bar : page->findChildren<TitleBar*>()) {
        QToolButton* back = bar->backButton();
        if (back && back->isVisibleTo(page) && back->isEnabled()) {
            back->click();
            return true;
        }
    }
    return false;
}

void TitleBar::setTitle(const QString& title) {
    m_title->setText(title);
}

QString TitleBar::title() const {
    return m_title->text();
}

void TitleBar::setTooltips(const QString& back, const QString& refresh) {
    // Icon buttons: the tool tip is also what a screen reader says.
    if (m_back) {
        nameIconButton(m_back, back);
    }
    if (m_refresh) {
        nameIconButton(m_refresh, refresh);
    }
}

void TitleBar::addAction(QWidget* action) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(m_refresh ? row->indexOf(m_refresh) : row->count(), action);
    orderTabStops();
}

void TitleBar::orderTabStops() {
    // An action made after the page's content would come after it in the
    // tab chain: Tab goes through the bar as it reads, left to right, before
    // the content below it.
    QList<QWidget*> stops;
    const auto* row = static_cast<QHBoxLayout*>(layout());
    for (int i = 0; i < row->count(); ++i) {
        QWidget* w = row->itemAt(i)->widget();
        if (w && w->focusPolicy() != Qt::NoFocus) {
            stops.append(w);
        }
    }
    if (stops.isEmpty()) {
        return;
    }
    if (stops.first() != m_back) {
        // The first stop goes where the bar is in the chain: after the last
        // control made before the bar.
        for (QWidget* w = previousInFocusChain(); w && w != this; w = w->previousInFocusChain()) {
            if (w->focusPolicy() != Qt::NoFocus && !isAncestorOf(w)) {
                QWidget::setTabOrder(w, stops.first());
                break;
            }
            if (w == window()) {
                break;
            }
        }
    }
    for (qsizetype i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
    }
}

}  // namespace carvela
