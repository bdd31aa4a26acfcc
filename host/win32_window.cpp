#include "win32_window.h"

#include "desktop_theme.h"

#ifndef _WIN32
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>
#endif

namespace carvela::host {

int Win32Window::s_liveWindows = 0;
bool Win32Window::s_classRegistered = false;

#ifdef _WIN32

namespace {
constexpr const wchar_t kWindowClassName[] = L"CARVELA_HOST_WINDOW";

// Per-monitor V2 windows still need this call on older Windows 10 builds.
void enableFullDpiSupportIfAvailable(HWND window) {
    HMODULE user32 = ::LoadLibraryA("User32.dll");
    if (!user32) {
        return;
    }
    using EnableNonClientDpiScaling = BOOL __stdcall(HWND);
    // Through void*: a FARPROC converts to the real signature only that way.
    auto* enable = reinterpret_cast<EnableNonClientDpiScaling*>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) {
        enable(window);
    }
    ::FreeLibrary(user32);
}

void registerWindowClass(WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandle(nullptr);
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = ::LoadIcon(windowClass.hInstance, MAKEINTRESOURCE(101));
    windowClass.lpszClassName = kWindowClassName;
    ::RegisterClassW(&windowClass);
}
}  // namespace

Win32Window::Win32Window() {
    ++s_liveWindows;
}

Win32Window::~Win32Window() {
    --s_liveWindows;
    destroy();
}

bool Win32Window::create(const QString& title, const Point& origin, const Size& size) {
    destroy();
    if (!s_classRegistered) {
        registerWindowClass(windowProc);
        s_classRegistered = true;
    }
    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const double scale = dpiOfMonitor(monitor) / 96.0;
    HWND window = ::CreateWindowW(
        kWindowClassName, reinterpret_cast<LPCWSTR>(title.utf16()), WS_OVERLAPPEDWINDOW,
        static_cast<int>(origin.x * scale), static_cast<int>(origin.y * scale),
        static_cast<int>(size.width * scale), static_cast<int>(size.height * scale), nullptr,
        nullptr, ::GetModuleHandle(nullptr), this);
    if (!window) {
        return false;
    }
    updateTheme(window);
    return onCreate();
}

bool Win32Window::show() {
    if (!m_window) {
        return false;
    }
    ::ShowWindow(m_window, SW_SHOWNORMAL);  // answers the earlier visibility, not success
    return true;
}

void Win32Window::bringToFront() {
    if (!m_window || !::IsWindowVisible(m_window)) {
        return;  // still waiting for its first frame: it shows itself then
    }
    if (::IsIconic(m_window)) {
        ::ShowWindow(m_window, SW_RESTORE);
    }
    if (!::SetForegroundWindow(m_window)) {
        // Windows may refuse the foreground to a background process: flash instead.
        ::FlashWindow(m_window, TRUE);
    }
}

LRESULT CALLBACK Win32Window::windowProc(HWND window, UINT message, WPARAM wparam,
                                         LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        auto* createStruct = reinterpret_cast<CREATESTRUCT*>(lparam);
        ::SetWindowLongPtr(window, GWLP_USERDATA,
                           reinterpret_cast<LONG_PTR>(createStruct->lpCreateParams));
        auto* self = static_cast<Win32Window*>(createStruct->lpCreateParams);
        enableFullDpiSupportIfAvailable(window);
        self->m_window = window;
    } else if (Win32Window* self = fromHandle(window)) {
        return self->messageHandler(window, message, wparam, lparam);
    }
    return ::DefWindowProc(window, message, wparam, lparam);
}

LRESULT Win32Window::messageHandler(HWND window, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            m_window = nullptr;
            destroy();
            if (m_quitOnClose) {
                ::PostQuitMessage(0);
            }
            return 0;
        case WM_DPICHANGED: {
            auto* suggested = reinterpret_cast<RECT*>(lparam);
            ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SIZE: {
            RECT rect{};
            ::GetClientRect(window, &rect);
            if (m_child) {
                ::MoveWindow(m_child, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, TRUE);
            }
            return 0;
        }
        case WM_ACTIVATE:
            if (m_child) {
                ::SetFocus(m_child);
            }
            return 0;
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            updateTheme(window);
            return 0;
    }
    return ::DefWindowProc(window, message, wparam, lparam);
}

void Win32Window::destroy() {
    onDestroy();
    if (m_window) {
        ::DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (s_liveWindows == 0 && s_classRegistered) {
        ::UnregisterClassW(kWindowClassName, nullptr);
        s_classRegistered = false;
    }
}

Win32Window* Win32Window::fromHandle(HWND window) noexcept {
    return reinterpret_cast<Win32Window*>(::GetWindowLongPtr(window, GWLP_USERDATA));
}

void Win32Window::setChildContent(HWND content) {
    m_child = content;
    // The view arrives as a frameless top-level window: make it a true child.
    const LONG_PTR style = ::GetWindowLongPtrW(content, GWL_STYLE);
    ::SetWindowLongPtrW(content, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    ::SetParent(content, m_window);
    const QRect area = clientArea();
    ::MoveWindow(content, area.left(), area.top(), area.width(), area.height(), TRUE);
    ::SetFocus(m_child);
}

QRect Win32Window::clientArea() const {
    RECT rect{};
    ::GetClientRect(m_window, &rect);
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void Win32Window::updateTheme(HWND window) {
    applyDarkTitleBarPreference(window);
}

#else  // Qt top-level window

// The top-level widget: its events go to the owning window object first.
class NativeWindow : public QWidget {
public:
    explicit NativeWindow(Win32Window* owner) : m_owner(owner) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void forget() { m_owner = nullptr; }

protected:
    bool event(QEvent* event) override {
        if (m_owner && m_owner->messageHandler(event)) {
            return true;
        }
        return QWidget::event(event);
    }

private:
    Win32Window* m_owner;
};

Win32Window::Win32Window() {
    ++s_liveWindows;
}

Win32Window::~Win32Window() {
    --s_liveWindows;
    destroy();
}

bool Win32Window::create(const QString& title, const Point& origin, const Size& size) {
    destroy();
    s_classRegistered = true;
    auto* window = new NativeWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    // The desktop's "quit" keys (Ctrl+Q here) close the window as its close
    // button does; compositors without window menus offer no other way.
    auto* quit = new QShortcut(QKeySequence::Quit, window);
    QObject::connect(quit, &QShortcut::activated, window, &QWidget::close);
    // Qt scales logical pixels by the screen's factor: at 1.5, (10, 10) and
    // 1280×720 land at (15, 15) and 1920×1080 physical pixels.
    window->setGeometry(origin.x, origin.y, size.width, size.height);
    QObject::connect(window, &QObject::destroyed, window, [this, window] {
        if (m_window == window) {
            handleDestroyed();
        }
    });
    m_window = window;
    updateTheme();
    return onCreate();
}

bool Win32Window::show() {
    if (!m_window) {
        return false;
    }
    m_window->show();
    // Without a window manager nothing activates a new window, and a window
    // that is not active receives no key: ask for the keyboard ourselves.
    m_window->raise();
    m_window->activateWindow();
    return true;
}

bool Win32Window::messageHandler(QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            if (m_child) {
                m_child->setGeometry(clientArea());
            }
            return false;
        case QEvent::WindowActivate:
            // The keyboard goes back to the control that had it inside the
            // child (the Login screen's password field), not to the child.
            if (m_child) {
                if (QWidget* inner = m_child->focusWidget()) {
                    inner->setFocus(Qt::ActiveWindowFocusReason);
                } else {
                    m_child->setFocus(Qt::ActiveWindowFocusReason);
                }
            }
            return false;
        case QEvent::ApplicationPaletteChange:
        case QEvent::ThemeChange:
            updateTheme();
            return false;
        default:
            return false;
    }
}

void Win32Window::handleDestroyed() {
    m_window = nullptr;
    m_child = nullptr;
    destroy();
    if (m_quitOnClose) {
        QCoreApplication::exit(0);
    }
}

void Win32Window::destroy() {
    onDestroy();
    if (m_window) {
        auto* window = static_cast<NativeWindow*>(m_window);
        m_window = nullptr;
        window->forget();
        delete window;
    }
    if (s_liveWindows == 0) {
        s_classRegistered = false;
    }
}

void Win32Window::bringToFront() {
    if (!m_window || !m_window->isVisible()) {
        return;  // still waiting for its first frame: it shows itself then
    }
    if (m_window->isMinimized()) {
        m_window->showNormal();
    }
    m_window->raise();
    m_window->activateWindow();
    // A dialog that waits for an answer stays above the window and keeps the
    // keyboard; without a window manager nothing else would put it back on top.
    if (QWidget* waiting = QApplication::activeModalWidget()) {
        waiting->raise();
        waiting->activateWindow();
    }
}

void Win32Window::setChildContent(QWidget* content) {
    m_child = content;
    m_window->layout()->addWidget(content);
    content->setFocus();
}

QRect Win32Window::clientArea() const {
    return m_window ? m_window->rect() : QRect();
}

void Win32Window::updateTheme() {
    if (m_window) {
        applyDarkTitleBarPreference(m_window);
    }
}

#endif

}  // namespace carvela::host
