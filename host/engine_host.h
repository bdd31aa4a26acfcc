#pragma once

#include "entry/engine_api.h"
#include "project.h"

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
    bool registerPlugin(const char* name, void* facility);
    void setNextFrameCallback(std::function<void()> callback);
    void forceRedraw();
    bool handleTopLevelEvent(QEvent* event);
    void reloadSystemFonts();

private:
    std::unique_ptr<EngineLibrary> m_library;
    Engine* m_engine = nullptr;
    QWidget* m_view = nullptr;
    std::function<void()> m_nextFrame;
};

}  // namespace carvela::host
