#pragma once

#include "core/platform/platform.h"
#include "entry/engine_api.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace carvela {

class App;

// The app's side of the host interface: holds the project, the view and the
// plug-ins until the entry point runs.
class Engine {
public:
    explicit Engine(EngineProject project) : m_project(std::move(project)) {}
    ~Engine();

    QWidget* createView(QSize size);
    bool registerPlugin(const char* name, void* facility);
    void setNextFrameCallback(std::function<void()> callback);
    void forceRedraw();
    bool handleTopLevelEvent(QEvent* event);
    bool handleNativeMessage(const char* eventType, void* message, long long* result);
    void reloadSystemFonts();

    const EngineProject& project() const { return m_project; }
    App* app() const { return m_app; }

private:
    void run();
    void frameDone();

    EngineProject m_project;
    NativeFacilities m_natives;
    QPointer<QWidget> m_view;
    QPointer<App> m_app;
    std::function<void()> m_nextFrame;
    bool m_started = false;
};

}  // namespace carvela
