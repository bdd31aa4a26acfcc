#pragma once

#include "win32_window.h"

namespace carvela::host {

// Gives the window a dark title bar when the desktop prefers a dark
// appearance: the "AppsUseLightTheme" value on Windows, the freedesktop
// appearance setting elsewhere. A failed lookup changes nothing.
void applyDarkTitleBarPreference(WindowHandle window);

// The desktop's preference: 1 dark, 0 light, -1 unknown.
int desktopPrefersDark();

#ifdef _WIN32
double dpiOfMonitor(HMONITOR monitor);
#endif

}  // namespace carvela::host
