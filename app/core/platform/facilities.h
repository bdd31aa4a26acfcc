#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

namespace carvela {

// The platform facilities the app uses. Desktop implementations are registered
// before the app starts (see platform.h); tests install in-memory doubles.

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Empty when there is no entry under the key.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

class Biometrics {
public:
    virtual ~Biometrics() = default;
    virtual QCoro::Task<bool> isSupported() = 0;
    // True when the user confirmed; false when cancelled or not recognised.
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
};

class VersionInfo {
public:
    virtual ~VersionInfo() = default;
    virtual QCoro::Task<QString> version() = 0;      // "1.0.29"
    virtual QCoro::Task<QString> buildNumber() = 0;  // "30"
};

class StandardFolders {
public:
    virtual ~StandardFolders() = default;
    virtual QString appData() const = 0;
    virtual QString documents() const = 0;
    virtual QString temporary() const = 0;
};

// A key-value store; a failed read or write throws StateFailure.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QVariant> value(const QString& key) = 0;
    virtual QCoro::Task<void> setValue(QString key, QVariant value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // False when no program could open the address.
    virtual QCoro::Task<bool> open(QUrl url) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
};

// One desktop notification. The target is the app's own: it comes back, as
// given, when the user clicks the notification, and never leaves the process.
struct DesktopNotice {
    QString title;
    QString body;
    QString target;
};

// The desktop's notifications. Showing never throws: a desktop without a
// notification service loses the notice (and logs why).
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void show(const DesktopNotice& notice) = 0;

    // Runs with the notice's target when the user clicks a notice; one
    // handler at a time (the signed-in frame), empty to stop.
    void setActivationHandler(std::function<void(const QString& target)> handler) {
        m_onActivated = std::move(handler);
    }
    // Shows a notice where the desktop has no notification service (the tray
    // icon's message while signed in); false when it could not either.
    void setFallback(std::function<bool(const DesktopNotice& notice)> fallback) {
        m_fallback = std::move(fallback);
    }

protected:
    void activate(const QString& target) const {
        if (m_onActivated) {
            m_onActivated(target);
        }
    }
    bool fallBack(const DesktopNotice& notice) const { return m_fallback && m_fallback(notice); }

private:
    std::function<void(const QString& target)> m_onActivated;
    std::function<bool(const DesktopNotice& notice)> m_fallback;
};

}  // namespace carvela
