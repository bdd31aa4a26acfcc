#pragma once

#include <QIcon>

namespace carvela {

// The few line icons of the transport screens, drawn once in the given colour
// so that they need no image files and stay sharp at any scale.
enum class TransportIcon {
    Back,
    Refresh,
    Search,
    Eye,
    Chevron,
    Calendar,
    Arrow,
    Receipt,
    PaperClip,
    OpenInNew,
    Close,
    CheckBox,
    Edit,
    Delete,
    CloudOff,
};

QIcon transportIcon(TransportIcon icon, const QColor& colour = QColor(0xFF123F66));

}  // namespace carvela
