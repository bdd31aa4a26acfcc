#pragma once

#include <QRect>
#include <QString>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
class QEvent;
class QWidget;
#endif

namespace carvela::host {

#ifdef _WIN32
using WindowHandle = HWND;
#else
using WindowHandle = QWidget*;
#endif

// A top-level window for hosting the app's view: created hidden, scaled to
// its monitor, and ending the message loop on close when asked to.
// On Windows it is a plain Win32 window; elsewhere a Qt top-level widget
// serves the same operations.
class Win32Window {
public:
    struct Point {
        int x;
        int y;
    };
    struct Size {
        int width;
        int height;
    };

    Win32Window();
    virtual ~Win32Window();

    // Creates the window, not yet visible, at origin and size in logical
    // pixels times the monitor's scale. False when it cannot be created.
    bool create(const QString& title, const Point& origin, const Size& size);
    bool show();
    void destroy();
    void setChildContent(WindowHandle content);
    // Restores and raises a shown window and gives it the focus, for a
    // second start of the program.
    void bringToFront();
    WindowHandle handle() const { return m_window; }
    // The client area in the window's own coordinates.
    QRect clientArea() const;
    void setQuitOnClose(bool quitOnClose) { m_quitOnClose = quitOnClose; }
    bool quitOnClose() const { return m_quitOnClose; }

    static int liveWindows() { return s_liveWindows; }

#ifdef _WIN32
protected:
    virtual LRESULT messageHandler(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam,
                                       LPARAM lparam) noexcept;
    static Win32Window* fromHandle(HWND window) noexcept;
    void updateTheme(HWND window);

public:
#else
    // The window's events, routed here; true when handled.
    virtual bool messageHandler(QEvent* event);
    void updateTheme();
#endif

protected:
    virtual bool onCreate() {
        return true;
    }
    virtual void onDestroy() {}
    WindowHandle childContent() const {
        return m_child;
    }

private:
    friend class NativeWindow;
    void handleDestroyed();

    WindowHandle m_window = nullptr;
    WindowHandle m_child = nullptr;
    bool m_quitOnClose = false;
    static int s_liveWindows;
    static bool s_classRegistered;
};

}  // namespace carvela::host
