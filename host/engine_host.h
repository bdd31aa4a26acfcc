#pragma once

#include "entry/engine_api.h"
#include "project.h"
#include "win32_window.h"

#include <QLibrary>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace carvela::host {

// The app library, loaded from the data folder at run time.
class EngineLibrary {
public:
    // Throws std::runtime_error with the reason when the library is missing,
    // broken, or of another interface version.
    explicit EngineLibrary(const QString& path);
    const EngineApi& api() const { return *m_api; }

private:
    QLibrary m_library;
    const EngineApi* m_api = nullptr;
};

// The engine running the app in one view; destroying it shuts the app down.
class ViewController {
public:
    ViewController(int width, int height, const Project& project);
    ~ViewController();

    QWidget* view() const { return m_view; }
    // The view as the window system knows it: on Windows its HWND, made a
    // frameless native window ready to become a child; elsewhere the widget.
    WindowHandle nativeView() const;
    bool registerPlugin(const char* name, void* facility);
    void setNextFrameCallback(std::function<void()> callback);
    void forceRedraw();
    bool handleTopLevelEvent(QEvent* event);
#ifdef _WIN32
    // True when the app answered the message; its answer is in *result.
    bool handleTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                               LRESULT* result);
#endif
    void reloadSystemFonts();

private:
    std::unique_ptr<EngineLibrary> m_library;
    Engine* m_engine = nullptr;
    QWidget* m_view = nullptr;
    std::function<void()> m_nextFrame;
};

}  // namespace carvela::host
