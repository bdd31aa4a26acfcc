#include "entry/engine.h"

#include "core/platform/first_frame.h"
#include "entry/main.h"
#include "ui/kit/desktop_clipboard.h"
#include "ui/kit/desktop_notifier.h"
#include "ui/root/app.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <iostream>

namespace carvela {

namespace {

constexpr std::chrono::milliseconds kFirstFrameLatest{2000};

// Tells the app that the window has drawn its first frame: on the turn after
// the view's first paint, when that frame has gone to the screen.
class FirstPaintWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &FirstFrame::drawn);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

Engine::~Engine() {
    delete m_view.data();
    // A screen still waiting for the first frame is gone: its wait ends here.
    FirstFrame::drawn();
    // The notifier holds a bus connection: it goes with the engine, not at exit.
    Platform::setNotifier(nullptr);
}

QWidget* Engine::createView(QSize size) {
    if (!m_view) {
        m_view = new QWidget;
        m_view->setObjectName(QStringLiteral("engine-view"));
        m_view->resize(size);
        QTimer::singleShot(0, m_view, [this] { run(); });
    }
    return m_view;
}

bool Engine::registerPlugin(const char* name, void* facility) {
    const QByteArray plugin(name);
    if (plugin == kSecretStorePlugin) {
        m_natives.secretStore.reset(static_cast<SecretStore*>(facility));
    } else if (plugin == kBiometricPlugin) {
        m_natives.biometrics.reset(static_cast<Biometrics*>(facility));
    } else if (plugin == kUrlLauncherPlugin) {
        m_natives.urlLauncher.reset(static_cast<UrlLauncher*>(facility));
    } else {
        return false;
    }
    return true;
}

void Engine::run() {
    if (m_started) {
        return;
    }
    m_started = true;
    m_natives.clipboard = std::make_unique<DesktopClipboard>();
    m_natives.notifier = std::make_unique<DesktopNotifier>();
    registerDesktopFacilities(std::move(m_natives));
    FirstFrame::expect();
    m_view->installEventFilter(new FirstPaintWatch(m_view));
    // A window that is never drawn (started minimised, say) waits no longer than this.
    QTimer::singleShot(kFirstFrameLatest, qApp, &FirstFrame::drawn);
    m_app = carvela::main(m_view);
    forceRedraw();
}

void Engine::setNextFrameCallback(std::function<void()> callback) {
    m_nextFrame = std::move(callback);
}

void Engine::forceRedraw() {
    if (!m_view) {
        return;
    }
    m_view->update();
    // A frame is ready once the entry point has built the first screen.
    if (m_started && m_nextFrame) {
        QTimer::singleShot(0, m_view, [this] { frameDone(); });
    }
}

void Engine::frameDone() {
    if (auto callback = std::exchange(m_nextFrame, nullptr)) {
        callback();
    }
}

bool Engine::handleTopLevelEvent(QEvent* event) {
    // Closing the window asks first when a page holds something unsent; the
    // app closes the window itself once the user chose to discard it.
    if (event->type() == QEvent::Close && m_app && !m_app->mayClose()) {
        event->ignore();
        return true;
    }
    return false;
}

bool Engine::handleNativeMessage(const char* eventType, void* message, long long* result) {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    qintptr answer = 0;
    if (!dispatcher || !dispatcher->filterNativeEvent(QByteArray(eventType), message, &answer)) {
        return false;
    }
    *result = answer;
    return true;
}

void Engine::reloadSystemFonts() {
    if (m_view) {
        m_view->setFont(QApplication::font());
    }
}

}  // namespace carvela

namespace {

using carvela::Engine;

Engine* createEngine(const carvela::EngineProject* project) {
    return new Engine(*project);
}
QWidget* createView(Engine* e, int width, int height) {
    return e->createView({width, height});
}
bool registerPlugin(Engine* e, const char* name, void* facility) {
    return e->registerPlugin(name, facility);
}
void setNextFrameCallback(Engine* e, void (*callback)(void*), void* data) {
    e->setNextFrameCallback([callback, data] { callback(data); });
}
void forceRedraw(Engine* e) {
    e->forceRedraw();
}
bool handleTopLevelEvent(Engine* e, QEvent* event) {
    return e->handleTopLevelEvent(event);
}
void reloadSystemFonts(Engine* e) {
    e->reloadSystemFonts();
}
void destroyEngine(Engine* e) {
    delete e;
}
bool handleNativeMessage(Engine* e, const char* eventType, void* message, long long* result) {
    return e->handleNativeMessage(eventType, message, result);
}
// The host reopened the C streams on a console: the C++ streams follow them.
void resyncOutputStreams() {
    std::ios::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
    std::clog.clear();
}

const carvela::EngineApi kApi = {
    carvela::kEngineAbiVersion,
    createEngine,
    createView,
    registerPlugin,
    setNextFrameCallback,
    forceRedraw,
    handleTopLevelEvent,
    reloadSystemFonts,
    destroyEngine,
    handleNativeMessage,
    resyncOutputStreams,
};

}  // namespace

#ifdef _WIN32
#define CARVELA_EXPORT __declspec(dllexport)
#else
#define CARVELA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" CARVELA_EXPORT const carvela::EngineApi* carvela_engine_api() {
    return &kApi;
}
