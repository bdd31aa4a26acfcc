/*
 * Answers for the app's version, its folders and its settings from build constants, QStandardPaths
 * and one QSettings object. QSettings reports trouble only through its status, so the settings
 * methods share a check that turns a bad status into a StateFailure. Writing and removing sync
 * before that check, so that a failure surfaces in the call that caused it.
 */
#include "core/platform/desktop_facilities.h"

#include "carvela/build_settings.h"
#include "core/platform/failure.h"

#include <QStandardPaths>

namespace carvela {

QCoro::Task<QString> BuildVersionInfo::version() {
    co_return QString::fromLatin1(build::appVersion);
}
QCoro::Task<QString> BuildVersionInfo::buildNumber() {
    co_return QString::fromLatin1(build::buildNumber);
}

QString DesktopFolders::appData() const {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
QString DesktopFolders::documents() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
QString DesktopFolders::temporary() const {
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

DesktopSettings::DesktopSettings()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Carvela"),
                                             QString::fromUtf8(build::storeName))) {}

void DesktopSettings::check(const char* operation) {
    if (m_settings->status() != QSettings::NoError) {
        throw StateFailure(
            QStringLiteral("The settings store failed to %1").arg(QLatin1String(operation)));
    }
}

std::optional<QVariant> DesktopSettings::value(const QString& key) {
    check("read");
    // QSettings returns an invalid QVariant for a missing key, so contains is what tells "no
    // entry" from a stored value.
    if (!m_settings->contains(key)) {
        return std::nullopt;
    }
    return m_settings->value(key);
}

QCoro::Task<void> DesktopSettings::setValue(QString key, QVariant value) {
    m_settings->setValue(key, value);
    // setValue alone may leave the change in memory; sync writes it out and updates the status
    // that check reads.
    m_settings->sync();
    check("write");
    co_return;
}

QCoro::Task<void> DesktopSettings::remove(QString key) {
    // QSettings also removes the keys below this one: removing "a" takes "a/b" with it.
    m_settings->remove(key);
    m_settings->sync();
    check("write");
    co_return;
}

}  // namespace carvela
