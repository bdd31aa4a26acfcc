#pragma once

#include "ui/kit/theme.h"

#include <QByteArray>
#include <QtGlobal>

namespace carvela::test {

// The look a screenshot program draws in: CARVELA_SCREENSHOT_LOOK=dark or
// =contrast, light otherwise.
inline Look screenshotLook() {
    const QByteArray look = qgetenv("CARVELA_SCREENSHOT_LOOK");
    if (look == "dark") {
        return Look::Dark;
    }
    if (look == "contrast") {
        return Look::HighContrast;
    }
    return Look::Light;
}

}  // namespace carvela::test
