/*
 * Answers the app's platform calls from memory, so that a test can script a result, a delay or a
 * failure and then look at what was asked for. The test sets public fields on a double, and the
 * coroutines read those fields as they run. install() wires a new set into the registry. Delayed
 * and held calls finish from timers, so the event loop has to run for them.
 */
#include "support/fake_platform.h"

#include "core/platform/failure.h"
#include "core/platform/first_frame.h"
#include "core/platform/platform.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"

#include <QCoro/QCoroTimer>

namespace carvela::test {

std::optional<QVariant> MemorySettings::value(const QString& key) {
    if (failing) {
        throw StateFailure(QStringLiteral("settings store failed"));
    }
    auto it = values.constFind(key);
    if (it == values.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QCoro::Task<void> MemorySettings::setValue(QString key, QVariant value) {
    if (failing) {
        throw StateFailure(QStringLiteral("settings store failed"));
    }
    if (writeDelayMs > 0) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(writeDelayMs));
    }
    // Each held write waits on a flag of its own, polled every millisecond. The flag is shared
    // because releaseHeld() takes it off the list before this loop looks at it again. Clearing
    // holding does not free writes that already wait here.
    if (holding) {
        auto released = std::make_shared<bool>(false);
        m_held.append(released);
        while (!*released) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        }
    }
    // Stored after the waits, so until then value() gives the old one. If a=1 and a=2 are held,
    // releasing the second, letting it finish and then releasing the first leaves a=1.
    values.insert(key, value);
    writes << key;
    co_return;
}

// Later writes move down one place, and the index must be below heldWrites(). The write itself
// completes on a later poll.
void MemorySettings::releaseHeld(qsizetype index) {
    *m_held.takeAt(index) = true;
}

QCoro::Task<void> MemorySettings::remove(QString key) {
    values.remove(key);
    writes << QStringLiteral("-") + key;
    co_return;
}

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key) {
    log << QStringLiteral("read:") + key;
    auto it = values.constFind(key);
    if (it == values.constEnd()) {
        co_return std::nullopt;
    }
    co_return *it;
}

QCoro::Task<void> MemorySecretStore::write(QString key, QString value) {
    log << QStringLiteral("write:") + key;
    ++running;
    if (delayMs > 0) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    }
    // Counted down before the refusal is thrown, so a refused job does not stay in running.
    --running;
    if (refuseWrites) {
        throw StateFailure(QStringLiteral("The keyring refused the entry."));
    }
    values.insert(key, value);
}

QCoro::Task<void> MemorySecretStore::remove(QString key) {
    log << QStringLiteral("remove:") + key;
    values.remove(key);
    co_return;
}

QCoro::Task<bool> ScriptedBiometrics::isSupported() {
    ++checks;
    co_return supported;
}

QCoro::Task<bool> ScriptedBiometrics::authenticate(QString) {
    if (delayMs > 0) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    }
    // Counted after the delay, so a prompt still waiting for its answer is not in prompts yet.
    ++prompts;
    co_return answer;
}

QCoro::Task<bool> RecordingUrlLauncher::open(QUrl url) {
    opened << url;
    co_return answer;
}

// QCoro 0.8 moves from whatever co_return names: hand it copies, not the members.
QCoro::Task<QString> FixedVersionInfo::version() {
    co_return QString(versionText);
}
QCoro::Task<QString> FixedVersionInfo::buildNumber() {
    co_return QString(build);
}

FakePlatform FakePlatform::install() {
    FakePlatform fake{new MemorySettings,       new MemorySecretStore, new ScriptedBiometrics,
                      new RecordingUrlLauncher, new FixedVersionInfo,  new RecordingClipboard,
                      new RecordingNotifier};
    Platform::reset();
    Platform::setSettings(std::unique_ptr<SettingsStore>(fake.settings));
    Platform::setSecretStore(std::unique_ptr<SecretStore>(fake.secrets));
    Platform::setBiometrics(std::unique_ptr<Biometrics>(fake.biometrics));
    Platform::setUrlLauncher(std::unique_ptr<UrlLauncher>(fake.launcher));
    Platform::setVersionInfo(std::unique_ptr<VersionInfo>(fake.version));
    Platform::setClipboard(std::unique_ptr<Clipboard>(fake.clipboard));
    Platform::setNotifier(std::unique_ptr<Notifier>(fake.notifier));
    return fake;
}

void resetProcessState() {
    FirstFrame::drawn();
    setTestMode(false);
    ApiEndpoint::current().set(ApiEndpoint::defaultEndpoint());
}

}  // namespace carvela::test
