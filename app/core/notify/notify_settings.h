#pragma once

#include <QCoro/QCoroTask>

namespace carvela {

// How often the signed-in app looks for changes to tell the desktop about,
// kept in the settings store: minutes between looks, 0 for off.
namespace notify_interval {
inline constexpr char key[] = "notifyInterval";
inline constexpr int off = 0;
inline constexpr int standard = 5;
inline constexpr int longest = 24 * 60;
// The choices the Settings screen offers, besides off.
inline constexpr int choices[] = {1, 2, 5, 10, 15, 30, 60};

// Never more often than once a minute: anything below 1 but off reads as 1;
// a value that is not a number reads as the default.
int clamped(int minutes);
// The stored interval; the default when absent or unreadable.
int stored();
QCoro::Task<void> store(int minutes);
}  // namespace notify_interval

}  // namespace carvela
