#pragma once

#include "ui/kit/icons.h"

#include <QAbstractButton>

namespace carvela {

// One entry of the side menu or the full menu: icon, label and, in the light
// form, a trailing chevron. A highlighted entry is white on teal.
class MenuRow : public QAbstractButton {
    Q_OBJECT
public:
    MenuRow(LineIcon icon, bool dark, QWidget* parent = nullptr);

    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    LineIcon m_icon;
    bool m_dark;
    bool m_highlighted = false;
    bool m_hover = false;
};

}  // namespace carvela
