#include "ui/kit/layout_width.h"

#include <QWidget>

namespace carvela {

bool inCompactLayout(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    // A window not shown yet has no width of its own to go by.
    return window && window->isVisible() && window->width() < kWideLayoutFrom;
}

}  // namespace carvela
