/*
 * Keeps the user name in the settings store, and the password in the secret store beside its
 * endpoint. keepPassword writes that pair, and storedPassword hands the password out only if the
 * endpoint matches the current one. The user name functions and keepPassword log a std::exception
 * and carry on, while storedPassword catches nothing, so its caller has to expect a failing read.
 */
#include "core/settings/saved_credentials.h"

#include "core/platform/platform.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/config.h"

#include <QLoggingCategory>

namespace carvela::saved_credentials {

namespace {

Q_LOGGING_CATEGORY(lcCredentials, "carvela.core.settings.credentials")

}  // namespace

QString rememberedUser() {
    try {
        if (auto stored = Platform::settings().value(QString::fromLatin1(keys::user))) {
            return stored->toString();
        }
    } catch (const std::exception& e) {
        qCInfo(lcCredentials).noquote() << "The user name could not be read:" << e.what();
    }
    return {};
}

QCoro::Task<void> rememberUser(QString user) {
    try {
        co_await Platform::settings().setValue(QString::fromLatin1(keys::user), user);
    } catch (const std::exception& e) {
        qCWarning(lcCredentials).noquote() << "The user name could not be stored:" << e.what();
    }
}

// The endpoint must be spelled as ApiEndpoint::current().text() gives it: storedPassword compares
// the two texts exactly, and another spelling of the same address would hide the password.
QCoro::Task<bool> keepPassword(QString endpoint, QString password) {
    try {
        // The endpoint first: a password is never found without it.
        co_await Platform::secretStore().write(QString::fromLatin1(keys::passwordEndpoint),
                                               endpoint);
        co_await Platform::secretStore().write(QString::fromLatin1(keys::password), password);
    } catch (const std::exception& e) {
        qCWarning(lcCredentials).noquote()
            << "The password could not be kept in the secret store:" << e.what();
        co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> storedPassword() {
    const auto endpoint =
        co_await Platform::secretStore().read(QString::fromLatin1(keys::passwordEndpoint));
    // Tested before the password is read, so on a mismatch the password is not even fetched.
    if (!endpoint || *endpoint != ApiEndpoint::current().text()) {
        co_return std::nullopt;
    }
    auto password = co_await Platform::secretStore().read(QString::fromLatin1(keys::password));
    // An empty password counts as none, so a result that holds a value is a non-empty text.
    if (!password || password->isEmpty()) {
        co_return std::nullopt;
    }
    co_return password;
}

}  // namespace carvela::saved_credentials
