#pragma once

#include "core/platform/facilities.h"

namespace carvela::host {

// Opens addresses in the system browser or mail program.
class DesktopUrlLauncher final : public UrlLauncher {
public:
    QCoro::Task<bool> open(QUrl url) override;
};

}  // namespace carvela::host
