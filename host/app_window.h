#pragma once

#include "engine_host.h"
#include "project.h"
#include "win32_window.h"

#include <functional>
#include <memory>

namespace carvela {
class Biometrics;
}

namespace carvela::host {

// The main window: runs the app's engine in its client area and becomes
// visible only once the app has drawn its first frame.
class AppWindow : public Win32Window {
public:
    explicit AppWindow(Project project);
    ~AppWindow() override;

    // Runs once, on the turn after the window has shown its first frame: for
    // what that frame does not show (the window's icon, say).
    void afterFirstShow(std::function<void()> callback) { m_afterFirstShow = std::move(callback); }

#ifdef _WIN32
protected:
    LRESULT messageHandler(HWND window, UINT message, WPARAM wparam,
                           LPARAM lparam) noexcept override;
#else
    bool messageHandler(QEvent* event) override;
#endif

protected:
    bool onCreate() override;
    void onDestroy() override;

private:
    void registerPlugins();
    Biometrics* biometrics();  // a new one, which the app takes

    Project m_project;
    std::unique_ptr<ViewController> m_controller;
    std::function<void()> m_afterFirstShow;
};

}  // namespace carvela::host
