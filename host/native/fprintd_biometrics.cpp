#include "fprintd_biometrics.h"

#include "core/platform/failure.h"

#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QEventLoop>

namespace carvela::host {

namespace {

const QString kService = QStringLiteral("net.reactivated.Fprint");

// Relays the device's VerifyStatus signal as a Qt signal.
class VerifyWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void done(QString result);
public slots:
    void onStatus(const QString& result, bool finished) {
        if (finished) emit done(result);
    }
};

std::optional<QString> defaultDevice() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusInterface manager(kService, QStringLiteral("/net/reactivated/Fprint/Manager"),
                           QStringLiteral("net.reactivated.Fprint.Manager"), bus);
    if (!manager.isValid()) {
        return std::nullopt;
    }
    manager.setTimeout(2000);
    QDBusReply<QDBusObjectPath> device = manager.call(QStringLiteral("GetDefaultDevice"));
    if (!device.isValid()) {
        return std::nullopt;
    }
    return device.value().path();
}

}  // namespace

FprintdBiometrics::FprintdBiometrics(std::chrono::milliseconds limit) : m_limit(limit) {}

QCoro::Task<bool> FprintdBiometrics::isSupported() {
    const auto device = defaultDevice();
    if (!device) {
        co_return false;
    }
    QDBusInterface reader(kService, *device, QStringLiteral("net.reactivated.Fprint.Device"),
                          QDBusConnection::systemBus());
    reader.setTimeout(2000);
    QDBusReply<QStringList> fingers =
        reader.call(QStringLiteral("ListEnrolledFingers"), qEnvironmentVariable("USER"));
    co_return fingers.isValid() && !fingers.value().isEmpty();
}

QCoro::Task<bool> FprintdBiometrics::authenticate(QString) {
    const auto device = defaultDevice();
    if (!device) {
        throw StateFailure(QStringLiteral("No fingerprint reader is available."));
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusInterface reader(kService, *device, QStringLiteral("net.reactivated.Fprint.Device"), bus);
    reader.setTimeout(5000);
    QDBusReply<void> claimed = reader.call(QStringLiteral("Claim"), QString());
    if (!claimed.isValid()) {
        throw StateFailure(claimed.error().message());
    }
    VerifyWatcher watcher;
    bus.connect(kService, *device, QStringLiteral("net.reactivated.Fprint.Device"),
                QStringLiteral("VerifyStatus"), &watcher, SLOT(onStatus(QString, bool)));
    QDBusReply<void> started = reader.call(QStringLiteral("VerifyStart"), QStringLiteral("any"));
    bool matched = false;
    if (started.isValid()) {
        const auto result = co_await qCoro(&watcher, &VerifyWatcher::done, m_limit);
        matched = result && *result == QLatin1String("verify-match");
        reader.call(QStringLiteral("VerifyStop"));
    }
    reader.call(QStringLiteral("Release"));
    co_return matched;
}

}  // namespace carvela::host

#include "fprintd_biometrics.moc"
