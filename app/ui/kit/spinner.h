#pragma once

#include "ui/kit/theme.h"

#include <QWidget>

class QTimer;

namespace carvela {

// A small turning arc that stands for work in progress; it only turns while shown.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QColor colour, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_colour;
    Look m_look;
    QTimer* m_timer;
    int m_angle = 0;
};

}  // namespace carvela
