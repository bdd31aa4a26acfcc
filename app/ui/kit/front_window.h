#pragma once

class QWidget;

namespace carvela {

// Brings a window to the front with the dialogs open over it: the window is
// shown and raised, then its dialogs above it, and the keyboard goes to the
// dialog that blocks the window (or the last one), never to a window that a
// dialog blocks. Without a window manager nothing keeps a dialog above its
// window, so a raised window would otherwise hide the dialog that waits.
void bringToFront(QWidget* window);

}  // namespace carvela
