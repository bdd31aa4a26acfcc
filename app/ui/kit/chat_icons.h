#pragma once

#include <QColor>
#include <QIcon>

namespace carvela {

// The line icons of the conversation screens, drawn in code like the others.
enum class ChatIcon {
    Copy,
    Edit,
    ThumbUp,
    ThumbDown,
    Send,
    Clear,
};

QIcon chatIcon(ChatIcon icon, const QColor& colour = QColor(0xFF123F66));

}  // namespace carvela
