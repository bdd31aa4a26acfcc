#pragma once

#include <QColor>
#include <QIcon>
#include "ui/kit/theme.h"

namespace carvela {

// The one set of line icons of every screen, drawn in code so that they need
// no image files and stay sharp at any scale; the colour is the theme's
// primary unless a screen asks for another, and drawn again in the colour of
// the same name when the look changes.
enum class LineIcon {
    House,
    Calendar,
    Document,
    Magnifier,
    ListCheck,
    History,
    Sparkles,
    Wallet,
    Receipt,
    Gear,
    Question,
    Exit,
    Person,
    Dots,
    Chevron,
    Fingerprint,
    Lock,
    Eye,
    EyeOff,
    Globe,
    SignIn,
    Download,
    Back,
    ContactPage,
    Refresh,
    Arrow,
    PaperClip,
    OpenInNew,
    Close,
    CheckBox,
    Edit,
    Delete,
    CloudOff,
    Bell,
    // The conversation's own.
    Copy,
    ThumbUp,
    ThumbDown,
    Send,
    Stop,
};

QIcon lineIcon(LineIcon icon, const QColor& colour = transportTheme().primary);

}  // namespace carvela
