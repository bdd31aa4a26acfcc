#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace carvela {

// The look the user chose in Settings; high contrast is never chosen here,
// it follows the desktop.
enum class LookChoice { System, Light, Dark };

// What the desktop asks of its apps.
struct DesktopAppearance {
    bool dark = false;
    bool highContrast = false;
    bool operator==(const DesktopAppearance&) const = default;
};

// Both kept in the settings store: the choice, and the desktop's appearance
// as last seen, so that a start draws its first frame in the right look
// without asking the desktop first.
namespace look_choice {
inline constexpr char key[] = "look";
inline constexpr char desktopKey[] = "lookDesktop";

QString name(LookChoice choice);
// "system" for anything unknown.
LookChoice fromName(const QString& name);

LookChoice stored();
QCoro::Task<void> store(LookChoice choice);
DesktopAppearance storedDesktop();
QCoro::Task<void> storeDesktop(DesktopAppearance desktop);
}  // namespace look_choice

}  // namespace carvela
