#pragma once

#include "core/platform/facilities.h"

namespace carvela {

// The system clipboard of the windowing layer.
class DesktopClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
};

}  // namespace carvela
