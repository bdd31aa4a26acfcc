#include "ui/kit/layout_width.h"

#include <QWidget>

namespace carvela {

bool inCompactLayout(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    return window && window->width() < kWideLayoutFrom;
}

}  // namespace carvela
