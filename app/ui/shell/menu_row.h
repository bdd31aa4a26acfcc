#pragma once

#include "ui/kit/icons.h"
#include "ui/kit/painted_caption.h"

#include <QAbstractButton>

namespace carvela {

// One entry of the side menu or the full menu: icon, label and, in the light
// form, a trailing chevron. A highlighted entry is the menu's text colour on teal.
class MenuRow : public QAbstractButton, public PaintedCaption {
    Q_OBJECT
public:
    MenuRow(LineIcon icon, bool dark, QWidget* parent = nullptr);

    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    QSize sizeHint() const override;
    // A label too long for one line takes two, and the row grows for it.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QString caption() const override { return text(); }
    QFont captionFont() const override;
    QRectF captionRect() const override;
    int captionFlags() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The row's rounded background, and the caption's room in it.
    QRectF area() const;
    QRectF captionRect(const QRectF& area) const;

    LineIcon m_icon;
    bool m_dark;
    bool m_highlighted = false;
    bool m_hover = false;
};

}  // namespace carvela
