#include "core/platform/unavailable_facilities.h"

#include "core/platform/failure.h"

#include <QLoggingCategory>

namespace carvela {

namespace {
Q_LOGGING_CATEGORY(lcUnavailable, "carvela.core.platform.unavailable")

[[noreturn]] void missing(const char* facility) {
    throw StateFailure(QStringLiteral("%1 is not available").arg(QLatin1String(facility)));
}
}  // namespace

QCoro::Task<std::optional<QString>> UnavailableSecretStore::read(QString) {
    missing("secret store");
    // Never reached, but the co_return is what makes this function a coroutine; without it the
    // exception would leave the call itself instead of the awaited task.
    co_return std::nullopt;
}
QCoro::Task<void> UnavailableSecretStore::write(QString, QString) {
    missing("secret store");
    co_return;
}
QCoro::Task<void> UnavailableSecretStore::remove(QString) {
    missing("secret store");
    co_return;
}

// Answers no instead of failing, so a caller can ask before it offers authentication.
QCoro::Task<bool> UnavailableBiometrics::isSupported() {
    co_return false;
}
QCoro::Task<bool> UnavailableBiometrics::authenticate(QString) {
    missing("biometric authentication");
    co_return false;
}

QCoro::Task<QString> UnavailableVersionInfo::version() {
    missing("version information");
    co_return QString();
}
QCoro::Task<QString> UnavailableVersionInfo::buildNumber() {
    missing("version information");
    co_return QString();
}

QString UnavailableFolders::appData() const {
    // No return is needed after this call, because missing() is marked as never returning.
    missing("standard folders");
}
QString UnavailableFolders::documents() const {
    missing("standard folders");
}
QString UnavailableFolders::temporary() const {
    missing("standard folders");
}

std::optional<QVariant> UnavailableSettings::value(const QString&) {
    missing("settings store");
}
QCoro::Task<void> UnavailableSettings::setValue(QString, QVariant) {
    missing("settings store");
    co_return;
}
QCoro::Task<void> UnavailableSettings::remove(QString) {
    missing("settings store");
    co_return;
}

QCoro::Task<bool> UnavailableUrlLauncher::open(QUrl) {
    missing("URL launcher");
    co_return false;
}

void UnavailableClipboard::setText(const QString&) {
    missing("clipboard");
}

void UnavailableNotifier::show(const DesktopNotice& notice) {
    // A notice is a courtesy: losing one must not break the look that made it.
    if (fallBack(notice)) {
        return;
    }
    // Logged only when fallBack() returned false.
    qCInfo(lcUnavailable).noquote() << "no notifier registered; dropped the notice" << notice.title;
}

}  // namespace carvela
