#pragma once

// The interface between the desktop host and the app library (data/app.so).
// The host resolves carvela_engine_api() at run time; the app never depends
// on the host.

#include <QString>
#include <QStringList>

class QEvent;
class QWidget;

namespace carvela {

inline constexpr int kEngineAbiVersion = 2;

// What the host knows of the app's files and its command line.
struct EngineProject {
    QString assetsPath;
    QString icuDataPath;
    QString appLibraryPath;
    QStringList arguments;  // UTF-8 texts, without the program name
};

class Engine;

// Plug-in names for registerPlugin; the facility is a heap object of the
// matching interface (SecretStore, Biometrics, UrlLauncher) whose ownership
// passes to the app.
inline constexpr char kSecretStorePlugin[] = "secret_store";
inline constexpr char kBiometricPlugin[] = "biometric";
inline constexpr char kUrlLauncherPlugin[] = "url_launcher";

struct EngineApi {
    int abiVersion;
    Engine* (*createEngine)(const EngineProject* project);
    // The view of the given pixel size; the app's entry point runs on the
    // next turn of the event loop, after the plug-ins are registered.
    QWidget* (*createView)(Engine* engine, int width, int height);
    bool (*registerPlugin)(Engine* engine, const char* name, void* facility);
    void (*setNextFrameCallback)(Engine* engine, void (*callback)(void*), void* data);
    void (*forceRedraw)(Engine* engine);
    // Offers a top-level window event; true when the app consumed it.
    bool (*handleTopLevelEvent)(Engine* engine, QEvent* event);
    void (*reloadSystemFonts)(Engine* engine);
    void (*destroyEngine)(Engine* engine);
    // Offers a native message of the top-level window (on Windows an MSG,
    // eventType "windows_generic_MSG") to the app's native event filters;
    // true when one answered, with its answer in *result.
    bool (*handleNativeMessage)(Engine* engine, const char* eventType, void* message,
                                long long* result);
    // Rebinds the library's C++ streams to the C streams after the host has
    // reopened them (a console opened for a GUI program).
    void (*resyncOutputStreams)();
};

}  // namespace carvela

extern "C" const carvela::EngineApi* carvela_engine_api();
