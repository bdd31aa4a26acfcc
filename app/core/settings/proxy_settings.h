#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace carvela {

// Which proxy the app's requests go through, kept in the settings store.
// The password of a proxy is never kept here: it lives in the secret store
// (see core/backoffice/network_proxy).
struct ProxySettings {
    enum class Mode {
        System,  // the desktop's own setting (http_proxy, no_proxy and the like)
        None,    // straight to every peer
        Manual,  // the host and port below, for every peer
    };
    Mode mode = Mode::System;
    QString host;
    int port = 8080;
    QString user;  // optional: offered in the password prompt

    // The stored choice; the defaults for what is absent or unreadable.
    static ProxySettings stored();
    // Writes every key in a fixed order, each after the one before.
    static QCoro::Task<void> store(ProxySettings settings);

    // A manual proxy needs a host name or address (no scheme, path or
    // blank) and a port from 1 to 65535; the other modes are always valid.
    bool isValid() const;
    // "host:port", the name the proxy is shown and its password kept under.
    QString name() const;

    bool operator==(const ProxySettings&) const = default;
};

namespace keys {
inline constexpr char proxyMode[] = "proxy";
inline constexpr char proxyHost[] = "proxyHost";
inline constexpr char proxyPort[] = "proxyPort";
inline constexpr char proxyUser[] = "proxyUser";
}  // namespace keys

}  // namespace carvela
