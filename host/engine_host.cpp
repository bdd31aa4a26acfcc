/*
 * Loads the app from a shared library and drives it through the table of functions that the
 * library hands out. EngineLibrary finds the single entry point and accepts the table only if its
 * interface version matches. ViewController owns that library, creates the engine and then its
 * view, and forwards the host's calls to them. Any failure on the way is thrown as
 * std::runtime_error, so a constructed controller has both an engine and a view.
 */
#include "engine_host.h"

#include "utils.h"

#include <QWidget>
#include <stdexcept>
#include <utility>

namespace carvela::host {

EngineLibrary::EngineLibrary(const QString& path) : m_library(path) {
    if (!m_library.load()) {
        throw std::runtime_error(m_library.errorString().toStdString());
    }
    using Entry = const EngineApi* (*)();
    // Looked up by its plain name, so the library must export it with C linkage.
    auto entry = reinterpret_cast<Entry>(m_library.resolve("carvela_engine_api"));
    if (!entry) {
        throw std::runtime_error("the library has no carvela_engine_api entry point");
    }
    m_api = entry();
    // Checked before any function of the table is called, since another version may lay the table
    // out differently.
    if (!m_api || m_api->abiVersion != kEngineAbiVersion) {
        throw std::runtime_error("the library was built for another host interface");
    }
    // The host reopened the C streams on a new console before the library
    // was loaded; the library's C++ streams follow them.
    if (standardStreamsReopened()) {
        m_api->resyncOutputStreams();
    }
}

ViewController::ViewController(int width, int height, const Project& project)
    : m_library(std::make_unique<EngineLibrary>(project.appLibraryPath())) {
    // Lives only until this constructor returns, though the engine receives its address.
    const EngineProject engineProject{project.assetsPath(), project.icuDataPath(),
                                      project.appLibraryPath(), project.arguments()};
    m_engine = m_library->api().createEngine(&engineProject);
    if (m_engine) {
        m_view = m_library->api().createView(m_engine, width, height);
    }
    if (!m_engine || !m_view) {
        throw std::runtime_error("the engine gave no view");
    }
}

ViewController::~ViewController() {
    if (m_engine) {
        // The members are destroyed after this body, so the library's table can still be used
        // here.
        m_library->api().destroyEngine(m_engine);
    }
}

bool ViewController::registerPlugin(const char* name, void* facility) {
    return m_library->api().registerPlugin(m_engine, name, facility);
}

void ViewController::setNextFrameCallback(std::function<void()> callback) {
    m_nextFrame = std::move(callback);
    // The table takes a plain function pointer, so the lambda captures nothing and gets this
    // object through the data argument. The object must therefore stay at its address while the
    // callback is pending.
    m_library->api().setNextFrameCallback(
        m_engine,
        [](void* data) {
            auto* self = static_cast<ViewController*>(data);
            // Emptied before the call, so the callback runs once and may itself set the next one.
            if (auto callback = std::exchange(self->m_nextFrame, nullptr)) {
                callback();
            }
        },
        this);
}

WindowHandle ViewController::nativeView() const {
#ifdef _WIN32
    // A frameless native window that the host window adopts as its child.
    m_view->setWindowFlags(Qt::FramelessWindowHint);
    m_view->setAttribute(Qt::WA_NativeWindow);
    // Asking for the id creates the native window if there is none yet, so the flags are set
    // first.
    return reinterpret_cast<HWND>(m_view->winId());
#else
    return m_view;
#endif
}

void ViewController::forceRedraw() {
    m_library->api().forceRedraw(m_engine);
}

bool ViewController::handleTopLevelEvent(QEvent* event) {
    return m_library->api().handleTopLevelEvent(m_engine, event);
}

#ifdef _WIN32
bool ViewController::handleTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                           LRESULT* result) {
    // Rebuilt as a MSG because Qt's "windows_generic_MSG" event type expects a pointer to one; its
    // time and cursor position stay zero.
    MSG native{};
    native.hwnd = window;
    native.message = message;
    native.wParam = wparam;
    native.lParam = lparam;
    long long answer = 0;
    // When the app does not answer, *result is left untouched.
    if (!m_library->api().handleNativeMessage(m_engine, "windows_generic_MSG", &native, &answer)) {
        return false;
    }
    *result = static_cast<LRESULT>(answer);
    return true;
}
#endif

void ViewController::reloadSystemFonts() {
    m_library->api().reloadSystemFonts(m_engine);
}

}  // namespace carvela::host
