#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

namespace carvela {

// The app's settings, as kept in the settings store.
struct Config {
    QString description = QStringLiteral("Carvela");
    QString server;  // as given; normalised by uri()
    bool https = true;
    QString language = QStringLiteral("pt-PT");
    bool biometric = true;
    bool biometricAutomatic = false;
    bool updates = true;

    // Reads the store (rewriting a legacy endpoint) and, outside test mode,
    // publishes the configured endpoint as the current one.
    static QCoro::Task<Config> load();
    // The interface language alone, read without touching anything else.
    static QString storedLanguage();
    // Writes every key in a fixed order; a changed endpoint first deletes the
    // stored password, so a password saved for one server never reaches another.
    static QCoro::Task<void> save(Config config);
    static QUrl uri(const Config& config);

    bool operator==(const Config&) const = default;
};

// Keys of the settings store and the secret store.
namespace keys {
inline constexpr char description[] = "desc";
inline constexpr char api[] = "api";
inline constexpr char server[] = "server";
inline constexpr char https[] = "https";
inline constexpr char language[] = "lang";
inline constexpr char biometric[] = "biometric";
inline constexpr char biometricAutomatic[] = "biometricAutomatic";
inline constexpr char updates[] = "updates";
inline constexpr char user[] = "user";
inline constexpr char password[] = "carvela.password";
// The endpoint the stored password was used with; it is offered to no other.
inline constexpr char passwordEndpoint[] = "carvela.password.endpoint";
}  // namespace keys

}  // namespace carvela
