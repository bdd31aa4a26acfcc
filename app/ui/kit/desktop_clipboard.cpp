/*
 * Puts text on the system clipboard, or does nothing when there is none.
 */
#include "ui/kit/desktop_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace carvela {

void DesktopClipboard::setText(const QString& text) {
    if (auto* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
    }
}

}  // namespace carvela
