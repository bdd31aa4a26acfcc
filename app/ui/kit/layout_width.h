#pragma once

class QWidget;

namespace carvela {

// From this width the window shows the wide layout (the side menu beside the
// page); below it the compact one (the page alone, the bottom bar).
inline constexpr int kWideLayoutFrom = 900;
// The narrowest window the compact layout is made for: every page reflows
// down to it without cutting a caption.
inline constexpr int kNarrowestWindow = 360;

// Whether `widget` is shown in the compact layout: its window is narrower
// than the wide layout. A widget whose window is not shown counts as wide.
bool inCompactLayout(const QWidget* widget);

}  // namespace carvela
