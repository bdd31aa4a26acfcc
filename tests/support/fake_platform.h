#pragma once

#include "core/platform/facilities.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace carvela::test {

// In-memory doubles of the platform facilities, installed through the registry.
// Each keeps a log of what was done to it, in order.

class MemorySettings final : public SettingsStore {
public:
    std::optional<QVariant> value(const QString& key) override;
    QCoro::Task<void> setValue(QString key, QVariant value) override;
    QCoro::Task<void> remove(QString key) override;

    QHash<QString, QVariant> values;
    QStringList writes;  // keys in the order written
    bool failing = false;
    int writeDelayMs = 0;  // > 0: each write completes on a later turn of the event loop
    // While set, writes wait until releaseHeld(); they complete in the order released.
    bool holding = false;
    qsizetype heldWrites() const { return m_held.size(); }
    // Completes the held write at index (0: the oldest).
    void releaseHeld(qsizetype index);

private:
    QList<std::shared_ptr<bool>> m_held;
};

class MemorySecretStore final : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    QHash<QString, QString> values;
    QStringList log;  // "read:key", "write:key", "remove:key"
    // A keyring that refuses writes (locked, no service), or that answers
    // only this much later (waiting on a prompt); its jobs still end.
    bool refuseWrites = false;
    int delayMs = 0;
    int running = 0;  // jobs not yet ended
};

class ScriptedBiometrics final : public Biometrics {
public:
    QCoro::Task<bool> isSupported() override;
    QCoro::Task<bool> authenticate(QString reason) override;

    bool supported = true;
    bool answer = true;
    int checks = 0;  // isSupported calls
    int prompts = 0;
    int delayMs = 0;  // > 0: the answer comes that much later, like a finger
};

class RecordingUrlLauncher final : public UrlLauncher {
public:
    QCoro::Task<bool> open(QUrl url) override;

    QList<QUrl> opened;
    bool answer = true;
};

class FixedVersionInfo final : public VersionInfo {
public:
    QCoro::Task<QString> version() override;
    QCoro::Task<QString> buildNumber() override;
    QString versionText = QStringLiteral("1.0.29");
    QString build = QStringLiteral("30");
};

class RecordingClipboard final : public Clipboard {
public:
    void setText(const QString& text) override { texts << text; }
    QStringList texts;
};

// Keeps every notice shown; click() plays the user clicking one.
class RecordingNotifier final : public Notifier {
public:
    void show(const DesktopNotice& notice) override { shown << notice; }
    void click(const DesktopNotice& notice) const { activate(notice.target); }

    QList<DesktopNotice> shown;
};

// Installs a fresh set of doubles and returns pointers to them; the registry owns them.
struct FakePlatform {
    MemorySettings* settings;
    MemorySecretStore* secrets;
    ScriptedBiometrics* biometrics;
    RecordingUrlLauncher* launcher;
    FixedVersionInfo* version;
    RecordingClipboard* clipboard;
    RecordingNotifier* notifier;

    static FakePlatform install();
};

// Puts the process-wide state back as at start: default endpoint, test mode off.
void resetProcessState();

}  // namespace carvela::test
