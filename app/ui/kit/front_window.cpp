/*
 * Raises a window, then its open dialogs, and activates just one of them at the end; the order of
 * the raise calls decides which lies on top.
 */
#include "ui/kit/front_window.h"

#include <QApplication>
#include <QWidget>

namespace carvela {

void bringToFront(QWidget* window) {
    if (!window) {
        return;
    }
    window = window->window();
    if (window->isMinimized()) {
        window->showNormal();
    } else {
        window->show();
    }
    window->raise();
    QWidget* keyboard = window;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QWidget* owner = top->parentWidget();
        if (top != window && top->isVisible() && owner && owner->window() == window &&
            top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip) {
            top->raise();
            keyboard = top;
        }
    }
    // Comes after the loop so that the window's modal dialog ends above the others and replaces
    // the loop's choice for the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal->parentWidget() && modal->parentWidget()->window() == window) {
        modal->raise();
        keyboard = modal;
    }
    keyboard->activateWindow();
}

}  // namespace carvela
