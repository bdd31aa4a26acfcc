#pragma once

#include "ui/kit/painted_caption.h"

#include <QComboBox>

namespace carvela {

// A drop-down of text entries whose shown entry wraps onto more lines where
// the control is too narrow for it, rather than losing its end to an
// ellipsis. It is as tall as its longest entry needs, so that choosing
// another entry never moves what lies below it.
class WrappingComboBox : public QComboBox, public PaintedCaption {
    Q_OBJECT
public:
    explicit WrappingComboBox(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QString caption() const override { return currentText(); }
    QFont captionFont() const override { return font(); }
    QRectF captionRect() const override;
    int captionFlags() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect captionRect(const QRect& control) const;
};

}  // namespace carvela
