#include "core/platform/platform.h"

#include "core/platform/bounded_secret_store.h"
#include "core/platform/desktop_facilities.h"
#include "core/platform/unavailable_facilities.h"

#include <QDebug>
#include <QLoggingCategory>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcFacilities, "carvela.core.platform.facilities")

struct Registry {
    std::unique_ptr<SecretStore> secretStore;
    std::unique_ptr<Biometrics> biometrics;
    std::unique_ptr<VersionInfo> versionInfo;
    std::unique_ptr<StandardFolders> folders;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<UrlLauncher> urlLauncher;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Notifier> notifier;
};

// Built on first use, so a facility can be set or asked for during static initialisation too.
Registry& registry() {
    static Registry instance;
    return instance;
}

template <typename Facility, typename Fallback>
Facility& orFallback(std::unique_ptr<Facility>& slot) {
    if (!slot) {
        slot = std::make_unique<Fallback>();
    }
    return *slot;
}

}  // namespace

SecretStore& Platform::secretStore() {
    return orFallback<SecretStore, UnavailableSecretStore>(registry().secretStore);
}
Biometrics& Platform::biometrics() {
    return orFallback<Biometrics, UnavailableBiometrics>(registry().biometrics);
}
VersionInfo& Platform::versionInfo() {
    return orFallback<VersionInfo, UnavailableVersionInfo>(registry().versionInfo);
}
StandardFolders& Platform::folders() {
    return orFallback<StandardFolders, UnavailableFolders>(registry().folders);
}
SettingsStore& Platform::settings() {
    return orFallback<SettingsStore, UnavailableSettings>(registry().settings);
}
UrlLauncher& Platform::urlLauncher() {
    return orFallback<UrlLauncher, UnavailableUrlLauncher>(registry().urlLauncher);
}
Clipboard& Platform::clipboard() {
    return orFallback<Clipboard, UnavailableClipboard>(registry().clipboard);
}

Notifier& Platform::notifier() {
    return orFallback<Notifier, UnavailableNotifier>(registry().notifier);
}

void Platform::setSecretStore(std::unique_ptr<SecretStore> f) {
    // Every job of the store answers in time, whatever the store behind does.
    registry().secretStore = f ? std::make_unique<BoundedSecretStore>(std::move(f)) : nullptr;
}
void Platform::setBiometrics(std::unique_ptr<Biometrics> f) {
    registry().biometrics = std::move(f);
}
void Platform::setVersionInfo(std::unique_ptr<VersionInfo> f) {
    registry().versionInfo = std::move(f);
}
void Platform::setFolders(std::unique_ptr<StandardFolders> f) {
    registry().folders = std::move(f);
}
void Platform::setSettings(std::unique_ptr<SettingsStore> f) {
    registry().settings = std::move(f);
}
void Platform::setUrlLauncher(std::unique_ptr<UrlLauncher> f) {
    registry().urlLauncher = std::move(f);
}
void Platform::setClipboard(std::unique_ptr<Clipboard> f) {
    registry().clipboard = std::move(f);
}

void Platform::setNotifier(std::unique_ptr<Notifier> f) {
    registry().notifier = std::move(f);
}

void Platform::reset() {
    registry() = Registry{};
}

QStringList registerDesktopFacilities(NativeFacilities natives) {
    QStringList failed;
    // Each step registers one facility; a failure is reported and the rest go on.
    auto step = [&failed](const char* name, auto&& install) {
        try {
            // Thrown into the handler just below, so that an absent object and a failing
            // constructor are reported the same way. Either leaves the slot as it was.
            if (!install()) {
                throw std::runtime_error("no implementation was provided");
            }
        } catch (const std::exception& e) {
            // Recorded apart from the log line, so the caller learns of it even with the debug
            // category off. With only a secret store and a notifier handed over, and no
            // exceptions, the list is "biometric authentication", "URL launcher", "clipboard".
            failed << QLatin1String(name);
            qCDebug(lcFacilities).noquote()
                << QStringLiteral(
                       "Could not register the %1 facility (%2): the app may not "
                       "function as expected.")
                       .arg(QLatin1String(name), QString::fromUtf8(e.what()));
        }
    };
    step("secret store", [&] {
        // Tested before the setter runs: a null passed on would empty the slot and still count as
        // registered.
        if (!natives.secretStore)
            return false;
        Platform::setSecretStore(std::move(natives.secretStore));
        return true;
    });
    step("biometric authentication", [&] {
        if (!natives.biometrics)
            return false;
        Platform::setBiometrics(std::move(natives.biometrics));
        return true;
    });
    // This step and the next two build the app's own classes and need nothing from the host, so
    // only an exception can make them fail.
    step("version information", [] {
        Platform::setVersionInfo(std::make_unique<BuildVersionInfo>());
        return true;
    });
    step("standard folders", [] {
        Platform::setFolders(std::make_unique<DesktopFolders>());
        return true;
    });
    step("settings store", [] {
        Platform::setSettings(std::make_unique<DesktopSettings>());
        return true;
    });
    step("URL launcher", [&] {
        if (!natives.urlLauncher)
            return false;
        Platform::setUrlLauncher(std::move(natives.urlLauncher));
        return true;
    });
    step("clipboard", [&] {
        if (!natives.clipboard)
            return false;
        Platform::setClipboard(std::move(natives.clipboard));
        return true;
    });
    step("notifications", [&] {
        if (!natives.notifier)
            return false;
        Platform::setNotifier(std::move(natives.notifier));
        return true;
    });
    return failed;
}

}  // namespace carvela
