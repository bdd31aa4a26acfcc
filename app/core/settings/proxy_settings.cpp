/*
 * Reads and writes the proxy choice in the settings store and checks a manual proxy. stored()
 * returns settings that pass isValid(): absent or odd values leave the defaults, a read that
 * throws gives the defaults as a whole, and an unusable manual proxy falls back to the system's.
 * store() writes what it is given without checking it, so a caller that wants to refuse bad input
 * asks isValid() first.
 */
#include "core/settings/proxy_settings.h"

#include "core/platform/platform.h"

#include <QLoggingCategory>
#include <QUrl>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcProxySettings, "carvela.core.settings.proxy")

const char* modeName(ProxySettings::Mode mode) {
    switch (mode) {
        case ProxySettings::Mode::None:
            return "none";
        case ProxySettings::Mode::Manual:
            return "manual";
        case ProxySettings::Mode::System:
            break;
    }
    return "system";
}

}  // namespace

ProxySettings ProxySettings::stored() {
    ProxySettings settings;
    try {
        SettingsStore& store = Platform::settings();
        const QString mode =
            store.value(QLatin1String(keys::proxyMode)).value_or(QVariant()).toString();
        // Any other text, "system" and an absent key included, leaves Mode::System.
        if (mode == QLatin1String("none")) {
            settings.mode = Mode::None;
        } else if (mode == QLatin1String("manual")) {
            settings.mode = Mode::Manual;
        }
        settings.host = store.value(QLatin1String(keys::proxyHost)).value_or(QVariant()).toString();
        bool ok = false;
        const int port =
            store.value(QLatin1String(keys::proxyPort)).value_or(QVariant()).toInt(&ok);
        // A port of 0, 70000 or "abc" fails here and leaves 8080.
        if (ok && port > 0 && port <= 65535) {
            settings.port = port;
        }
        settings.user = store.value(QLatin1String(keys::proxyUser)).value_or(QVariant()).toString();
    } catch (const std::exception& e) {
        qCWarning(lcProxySettings).noquote() << "the proxy setting could not be read:" << e.what();
        return ProxySettings();
    }
    // A manual proxy that cannot be used is no choice at all: the desktop's holds.
    if (settings.mode == Mode::Manual && !settings.isValid()) {
        qCWarning(lcProxySettings) << "the stored manual proxy is not usable; using the system's";
        // Only the mode changes, and only in the result: host, port and user stay as read, and the
        // store keeps "manual".
        settings.mode = Mode::System;
    }
    return settings;
}

QCoro::Task<void> ProxySettings::store(ProxySettings settings) {
    SettingsStore& store = Platform::settings();
    // The names from modeName() must match the ones stored() compares with. Host, port and user
    // are written in every mode, so the details of a manual proxy can outlast a switch to another
    // mode.
    co_await store.setValue(QLatin1String(keys::proxyMode), QLatin1String(modeName(settings.mode)));
    co_await store.setValue(QLatin1String(keys::proxyHost), settings.host.trimmed());
    co_await store.setValue(QLatin1String(keys::proxyPort), settings.port);
    co_await store.setValue(QLatin1String(keys::proxyUser), settings.user.trimmed());
}

bool ProxySettings::isValid() const {
    if (mode != Mode::Manual) {
        return true;
    }
    const QString trimmed = host.trimmed();
    if (trimmed.isEmpty() || port < 1 || port > 65535) {
        return false;
    }
    // A bare host name or address: what a URL would take as its host, unchanged.
    QUrl probe;
    probe.setHost(trimmed, QUrl::StrictMode);
    // QUrl lower-cases a host, hence the comparison without case; a name it rewrites in any other
    // way is refused.
    return probe.isValid() && !probe.host().isEmpty() &&
           probe.host().compare(trimmed, Qt::CaseInsensitive) == 0;
}

QString ProxySettings::name() const {
    return QStringLiteral("%1:%2").arg(host.trimmed()).arg(port);
}

}  // namespace carvela
