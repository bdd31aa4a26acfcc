/*
 * Loads and saves the app's settings and keeps the process-wide endpoint in step with them. load
 * first rewrites a stored legacy server, then reads each key with a default to fall back on, and
 * publishes the endpoint last. save checks the address, drops the stored password if the endpoint
 * changes, writes the keys and then publishes. In test mode neither changes the current endpoint,
 * and save leaves the password alone.
 */
#include "core/settings/config.h"

#include "carvela/build_settings.h"
#include "core/platform/failure.h"
#include "core/platform/platform.h"
#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"

namespace carvela {

namespace {

QString readText(SettingsStore& store, const char* key, const QString& fallback) {
    const auto value = store.value(QLatin1String(key));
    return value ? value->toString() : fallback;
}

bool readBool(SettingsStore& store, const char* key, bool fallback) {
    const auto value = store.value(QLatin1String(key));
    return value ? value->toBool() : fallback;
}

// "api" wins over "server". save writes both, the first as the normalised address and the second
// as given, so a later load returns the normalised form in config.server.
std::optional<QString> storedServer(SettingsStore& store) {
    if (auto api = store.value(QLatin1String(keys::api))) {
        return api->toString();
    }
    if (auto server = store.value(QLatin1String(keys::server))) {
        return server->toString();
    }
    return std::nullopt;
}

}  // namespace

QUrl Config::uri(const Config& config) {
    return ApiEndpoint::parse(config.server, config.https);
}

QString Config::storedLanguage() {
    return readText(Platform::settings(), keys::language, Config().language);
}

QCoro::Task<Config> Config::load() {
    SettingsStore& store = Platform::settings();

    if (const auto stored = storedServer(store)) {
        bool legacy = false;
        try {
            legacy = ApiEndpoint::parse(*stored, true).toString() ==
                     ApiEndpoint::testEndpoint().toString();
        } catch (const FormatFailure&) {
            // Not normalisable: reported below when the record is built.
        }
        if (legacy) {
            // Both keys are replaced, so storedServer finds the default under either one and the
            // next load has nothing left to rewrite.
            const QString fallback = ApiEndpoint::defaultEndpoint().toString();
            co_await store.setValue(QLatin1String(keys::api), fallback);
            co_await store.setValue(QLatin1String(keys::server), fallback);
        }
    }

    Config config;
    config.description = readText(store, keys::description, config.description);
    // Read again instead of reusing the value from above, which may just have been rewritten.
    config.server = storedServer(store).value_or(QString::fromUtf8(build::defaultServerHost));
    config.https = readBool(store, keys::https, config.https);
    config.language = readText(store, keys::language, config.language);
    config.biometric = readBool(store, keys::biometric, config.biometric);
    config.biometricAutomatic =
        readBool(store, keys::biometricAutomatic, config.biometricAutomatic);
    config.updates = readBool(store, keys::updates, config.updates);

    // uri throws FormatFailure for a server that cannot be normalised, so load then fails instead
    // of returning a record. In test mode the address is not parsed here and the record is
    // returned as read.
    if (!testMode()) {
        ApiEndpoint::current().set(uri(config));
    }
    co_return config;
}

QCoro::Task<void> Config::save(Config config) {
    // Parsed before anything is written: a bad address throws while the store and the password are
    // still untouched.
    const QUrl endpoint = ApiEndpoint::parse(config.server, config.https);

    // The comparison is with the endpoint in use, not with the stored one. The removal is awaited
    // before the first write, so if it throws, the old settings stay in place.
    if (!testMode() && endpoint.toString() != ApiEndpoint::current().text()) {
        co_await Platform::secretStore().remove(QLatin1String(keys::password));
    }

    SettingsStore& store = Platform::settings();
    co_await store.setValue(QLatin1String(keys::description), config.description);
    co_await store.setValue(QLatin1String(keys::server), config.server);
    // Encoded, so that "api" is read back by the strict parse in load.
    co_await store.setValue(QLatin1String(keys::api), endpoint.toString(QUrl::FullyEncoded));
    co_await store.setValue(QLatin1String(keys::https), config.https);
    co_await store.setValue(QLatin1String(keys::language), config.language);
    co_await store.setValue(QLatin1String(keys::biometric), config.biometric);
    co_await store.setValue(QLatin1String(keys::biometricAutomatic), config.biometricAutomatic);
    co_await store.setValue(QLatin1String(keys::updates), config.updates);

    // Published last, so requests move to the new endpoint only once the writes have succeeded.
    if (!testMode()) {
        ApiEndpoint::current().set(endpoint);
    }
}

}  // namespace carvela
