/*
 * Runs the app's engine inside a native window. Creation builds the controller at the client
 * area's size, registers the platform facilities, embeds the engine's view and leaves the window
 * hidden until a frame arrives. Messages or events then pass through the controller before the
 * base class. The controller is null until onCreate() builds it and again after onDestroy(), so
 * both message handlers test it first.
 */
#include "app_window.h"

#include "native/desktop_url_launcher.h"
#include "native/keychain_secret_store.h"
#ifdef _WIN32
#include "native/windows_hello.h"
#else
#include "native/fprintd_biometrics.h"
#endif

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace carvela::host {

AppWindow::AppWindow(Project project) : m_project(std::move(project)) {}

AppWindow::~AppWindow() = default;

bool AppWindow::onCreate() {
    if (!Win32Window::onCreate()) {
        return false;
    }
    const QRect frame = clientArea();
    try {
        m_controller = std::make_unique<ViewController>(frame.width(), frame.height(), m_project);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "carvela: cannot start the app from %s: %s\n",
                     qPrintable(m_project.appLibraryPath()), e.what());
        // make_unique threw before the assignment, so m_controller is still null here.
        return false;
    }
    registerPlugins();
    setChildContent(m_controller->nativeView());
    m_controller->view()->show();
    m_controller->setNextFrameCallback([this] {
        show();
        // The exchange empties the member, so the callback runs once: the first frame queues it,
        // the second only calls show(). Its context is qApp, not this window, so whatever it
        // captures must still be alive on that later turn.
        if (auto after = std::exchange(m_afterFirstShow, nullptr)) {
            QTimer::singleShot(0, qApp, std::move(after));
        }
    });
    // A frame may already have been drawn before the callback was set.
    m_controller->forceRedraw();
    return true;
}

void AppWindow::registerPlugins() {
    // The app takes ownership of each facility.
    m_controller->registerPlugin(kSecretStorePlugin, new KeychainSecretStore());
    m_controller->registerPlugin(kBiometricPlugin, biometrics());
    m_controller->registerPlugin(kUrlLauncherPlugin, new DesktopUrlLauncher());
}

// Each platform's own verification: Windows Hello on Windows, the
// fingerprint service on the system bus elsewhere.
Biometrics* AppWindow::biometrics() {
#ifdef _WIN32
    BlockingBiometrics::Calls calls;
    calls.available = [] { return helloAvailable(std::chrono::seconds(5)); };
    // The handle is copied now, so the native window must already exist; onCreate() registers
    // plugins only after the base has succeeded.
    calls.verify = [window = handle()](const QString& reason) {
        // wchar_t is 16 bits on Windows, so QString's UTF-16 units can be read directly.
        const std::wstring message(reinterpret_cast<const wchar_t*>(reason.utf16()));
        return helloVerify(window, message, std::chrono::seconds(60));
    };
    return new BlockingBiometrics(std::move(calls));
#else
    return new FprintdBiometrics();
#endif
}

void AppWindow::onDestroy() {
    m_controller.reset();
}

#ifdef _WIN32
LRESULT AppWindow::messageHandler(HWND window, UINT message, WPARAM wparam,
                                  LPARAM lparam) noexcept {
    // The app sees every message first; what it answers goes no further.
    if (m_controller) {
        LRESULT answer = 0;
        if (m_controller->handleTopLevelMessage(window, message, wparam, lparam, &answer)) {
            return answer;
        }
        // Reached only when the app left the message unanswered; the base still receives it
        // afterwards.
        if (message == WM_FONTCHANGE) {
            m_controller->reloadSystemFonts();
        }
    }
    return Win32Window::messageHandler(window, message, wparam, lparam);
}
#else
bool AppWindow::messageHandler(QEvent* event) {
    if (m_controller && m_controller->handleTopLevelEvent(event)) {
        return true;
    }
    if (event->type() == QEvent::ApplicationFontChange && m_controller) {
        m_controller->reloadSystemFonts();
    }
    return Win32Window::messageHandler(event);
}
#endif

}  // namespace carvela::host
