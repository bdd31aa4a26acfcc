/*
 * Verifies a fingerprint by talking to the fprintd service over the system bus, in coroutines that
 * suspend instead of blocking. Both public methods look up the default reader afresh, so no device
 * path is kept between calls. A verification has a fixed order: claim the device, subscribe to its
 * status signal, start, await the final status or the limit, stop, release. A missing reader or a
 * refused claim throws StateFailure, while a refused start, a mismatch and a timeout all return
 * false.
 */
#include "fprintd_biometrics.h"

#include "core/platform/failure.h"

#include <QCoro/QCoroSignal>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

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
    // Interim reports, with finished false, are dropped, so whoever awaits done() wakes on the
    // final one.
    void onStatus(const QString& result, bool finished) {
        if (finished)
            emit done(result);
    }
};

const QString kDevice = QStringLiteral("net.reactivated.Fprint.Device");

// One method call on the fingerprint service, without blocking the window:
// no introspection (which a QDBusInterface would do first) and no waiting
// inside the call. The reply is an error message when the call failed.
QCoro::Task<QDBusMessage> call(QString path, QString interface, QString method,
                               QVariantList arguments, int timeoutMs) {
    QDBusConnection bus = QDBusConnection::systemBus();
    // A missing bus yields the same kind of error message as a failed call, so callers need only
    // test the reply's type.
    if (!bus.isConnected()) {
        co_return QDBusMessage::createError(QDBusError::Disconnected,
                                            QStringLiteral("No system bus."));
    }
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = bus.asyncCall(message, timeoutMs);
    QDBusPendingCallWatcher watcher(pending);
    if (!watcher.isFinished()) {
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    }
    co_return pending.reply();
}

QCoro::Task<std::optional<QString>> defaultDevice() {
    const QVariantList none;
    const QDBusMessage reply = co_await call(QStringLiteral("/net/reactivated/Fprint/Manager"),
                                             QStringLiteral("net.reactivated.Fprint.Manager"),
                                             QStringLiteral("GetDefaultDevice"), none, 2000);
    // A reply without arguments counts as no reader too, which keeps constFirst() below from
    // running on an empty list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        co_return std::nullopt;
    }
    co_return qdbus_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
}

}  // namespace

FprintdBiometrics::FprintdBiometrics(std::chrono::milliseconds limit) : m_limit(limit) {}

QCoro::Task<bool> FprintdBiometrics::isSupported() {
    const auto device = co_await defaultDevice();
    if (!device) {
        co_return false;
    }
    // Named lists: GCC 12 cannot take a braced list inside a co_await.
    const QVariantList user{qEnvironmentVariable("USER")};
    const QDBusMessage fingers =
        co_await call(*device, kDevice, QStringLiteral("ListEnrolledFingers"), user, 2000);
    // A failed call, an empty reply and an empty finger list all give false: a reader alone is not
    // enough.
    co_return fingers.type() == QDBusMessage::ReplyMessage && !fingers.arguments().isEmpty() &&
        !fingers.arguments().constFirst().toStringList().isEmpty();
}

QCoro::Task<bool> FprintdBiometrics::authenticate(QString) {
    const auto device = co_await defaultDevice();
    if (!device) {
        throw StateFailure(QStringLiteral("No fingerprint reader is available."));
    }
    const QVariantList anyone{QString()};
    const QVariantList anyFinger{QStringLiteral("any")};
    const QDBusMessage claimed =
        co_await call(*device, kDevice, QStringLiteral("Claim"), anyone, 5000);
    if (claimed.type() != QDBusMessage::ReplyMessage) {
        throw StateFailure(claimed.errorMessage());
    }
    VerifyWatcher watcher;
    // Connected before VerifyStart, so the subscription is requested before the device has
    // anything to report.
    QDBusConnection::systemBus().connect(kService, *device, kDevice, QStringLiteral("VerifyStatus"),
                                         &watcher, SLOT(onStatus(QString, bool)));
    const QDBusMessage started =
        co_await call(*device, kDevice, QStringLiteral("VerifyStart"), anyFinger, 5000);
    bool matched = false;
    if (started.type() == QDBusMessage::ReplyMessage) {
        // Empty when m_limit runs out, so a timeout leaves matched false, just like any status
        // other than verify-match.
        const auto result = co_await qCoro(&watcher, &VerifyWatcher::done, m_limit);
        matched = result && *result == QLatin1String("verify-match");
        co_await call(*device, kDevice, QStringLiteral("VerifyStop"), QVariantList(), 5000);
    }
    // Reached after a refused start as well, because the device has been held since Claim
    // succeeded.
    co_await call(*device, kDevice, QStringLiteral("Release"), QVariantList(), 5000);
    co_return matched;
}

}  // namespace carvela::host

#include "fprintd_biometrics.moc"
