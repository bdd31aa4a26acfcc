#pragma once

#include <QColor>
#include <QIcon>

namespace carvela {

// The line icons of the menus, the Login and Settings screens and the help
// guide, drawn in code so that they need no image files and stay sharp.
enum class FrameIcon {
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
};

QIcon frameIcon(FrameIcon icon, const QColor& colour);

}  // namespace carvela
