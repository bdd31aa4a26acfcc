#pragma once

#include "core/platform/facilities.h"

namespace carvela {

// Stand-ins for facilities that could not be registered: every operation
// fails with a StateFailure naming the facility.
class UnavailableSecretStore final : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
};

// The question whether biometrics are supported is answered with false; only authenticate() fails.
class UnavailableBiometrics final : public Biometrics {
public:
    QCoro::Task<bool> isSupported() override;
    QCoro::Task<bool> authenticate(QString reason) override;
};

class UnavailableVersionInfo final : public VersionInfo {
public:
    QCoro::Task<QString> version() override;
    QCoro::Task<QString> buildNumber() override;
};

class UnavailableFolders final : public StandardFolders {
public:
    QString appData() const override;
    QString documents() const override;
    QString temporary() const override;
};

// value() is no coroutine, so its failure is thrown at the call, while setValue() and remove()
// deliver theirs through the task that is awaited.
class UnavailableSettings final : public SettingsStore {
public:
    std::optional<QVariant> value(const QString& key) override;
    QCoro::Task<void> setValue(QString key, QVariant value) override;
    QCoro::Task<void> remove(QString key) override;
};

class UnavailableUrlLauncher final : public UrlLauncher {
public:
    QCoro::Task<bool> open(QUrl url) override;
};

// setText() throws straight into the caller, as there is no task to carry the failure.
class UnavailableClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
};

// Notices are dropped (and logged): nothing to show them with.
class UnavailableNotifier final : public Notifier {
public:
    void show(const DesktopNotice& notice) override;
};

}  // namespace carvela
