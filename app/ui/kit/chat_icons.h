#pragma once

#include <QColor>
#include <QIcon>
#include "ui/kit/theme.h"

namespace carvela {

// The line icons of the conversation screens, drawn in code like the others.
enum class ChatIcon {
    Copy,
    Edit,
    ThumbUp,
    ThumbDown,
    Send,
    Clear,
    Stop,
};

QIcon chatIcon(ChatIcon icon, const QColor& colour = transportTheme().primary);

}  // namespace carvela
