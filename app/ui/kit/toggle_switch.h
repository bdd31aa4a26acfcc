#pragma once

#include <QAbstractButton>

namespace carvela {

// An on/off switch drawn as a pill with a knob.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {46, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace carvela
