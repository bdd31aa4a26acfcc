#pragma once

#include "core/platform/facilities.h"

#include <QString>
#include <memory>

namespace carvela {

// The registry of platform facilities: one instance of each, owned here.
// Reading a facility that was never registered gives a stand-in whose
// operations fail with StateFailure, so a missing facility never crashes.
class Platform {
public:
    static SecretStore& secretStore();
    static Biometrics& biometrics();
    static VersionInfo& versionInfo();
    static StandardFolders& folders();
    static SettingsStore& settings();
    static UrlLauncher& urlLauncher();
    static Clipboard& clipboard();
    static Notifier& notifier();

    static void setSecretStore(std::unique_ptr<SecretStore> facility);
    static void setBiometrics(std::unique_ptr<Biometrics> facility);
    static void setVersionInfo(std::unique_ptr<VersionInfo> facility);
    static void setFolders(std::unique_ptr<StandardFolders> facility);
    static void setSettings(std::unique_ptr<SettingsStore> facility);
    static void setUrlLauncher(std::unique_ptr<UrlLauncher> facility);
    static void setClipboard(std::unique_ptr<Clipboard> facility);
    static void setNotifier(std::unique_ptr<Notifier> facility);

    // Drops every registered facility (tests).
    static void reset();
};

// The native halves that the host hands over, by plug-in name, and the
// clipboard and the notifier, which need the windowing layer.
struct NativeFacilities {
    std::unique_ptr<SecretStore> secretStore;
    std::unique_ptr<Biometrics> biometrics;
    std::unique_ptr<UrlLauncher> urlLauncher;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Notifier> notifier;
};

// Registers the desktop implementations in their fixed order: secret store,
// biometric authentication, version information, standard folders, settings
// store, URL launcher (then the clipboard and the notifier). A facility that cannot be
// registered is reported on the debug output and the start goes on.
// Returns the names of the facilities that failed.
QStringList registerDesktopFacilities(NativeFacilities natives);

}  // namespace carvela
