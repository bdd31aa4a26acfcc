#pragma once

#include "ui/kit/icons.h"
#include "ui/kit/painted_caption.h"
#include "ui/kit/section.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <functional>

namespace carvela {

// One item of the bottom bar: icon above a short label.
class NavItem : public QAbstractButton, public PaintedCaption {
    Q_OBJECT
public:
    NavItem(LineIcon icon, QWidget* parent = nullptr);
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    // Room under the icon for a label of two lines.
    QSize sizeHint() const override { return {72, 68}; }

    QString caption() const override { return text(); }
    QFont captionFont() const override;
    QRectF captionRect() const override;
    int captionFlags() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineIcon m_icon;
    bool m_highlighted = false;
};

// The compact layout's bottom bar with its five shortcuts; no state of its own.
class MobileNav : public QWidget {
    Q_OBJECT
public:
    MobileNav(Section section, std::function<void(Section)> open, QString language,
              QWidget* parent = nullptr);

    void setSection(Section section);
    void setLanguage(const QString& language);

private:
    void refresh();

    Section m_section;
    QString m_language;
    QList<QPair<QString, NavItem*>> m_items;
};

}  // namespace carvela
