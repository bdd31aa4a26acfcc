#pragma once

#include "core/platform/facilities.h"

#include <QSettings>
#include <memory>

namespace carvela {

// The app's own desktop implementations; the secret store, biometric
// authentication and the URL launcher come from the host's native plug-ins,
// the clipboard from the UI layer.

class BuildVersionInfo final : public VersionInfo {
public:
    QCoro::Task<QString> version() override;
    QCoro::Task<QString> buildNumber() override;
};

class DesktopFolders final : public StandardFolders {
public:
    QString appData() const override;
    QString documents() const override;
    QString temporary() const override;
};

// QSettings under the organisation "Carvela" and the application name of the
// build (also "Carvela"; the demo build keeps its own, "Carvela Demo"):
// ~/.config/Carvela/Carvela.conf on Linux, the registry on Windows.
class DesktopSettings final : public SettingsStore {
public:
    DesktopSettings();
    std::optional<QVariant> value(const QString& key) override;
    QCoro::Task<void> setValue(QString key, QVariant value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    void check(const char* operation);
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace carvela
