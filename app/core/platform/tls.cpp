/*
 * Holds extra CA certificates at two levels: those added to the process default count for every
 * host, while the loopback list is merged in per request, by tlsConfigurationFor(). Both are
 * filled from PEM files.
 */
#include "core/platform/tls.h"

#include "carvela/build_settings.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QSslCertificate>

namespace carvela {

namespace {

Q_LOGGING_CATEGORY(lcTls, "carvela.core.platform.tls")

QList<QSslCertificate>& loopbackAuthorities() {
    static QList<QSslCertificate> certificates;
    return certificates;
}

QList<QSslCertificate> readAuthorities(const QString& path) {
    const auto certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty()) {
        qCWarning(lcTls).noquote() << "No CA certificate could be read from" << path;
    }
    return certificates;
}

}  // namespace

bool trustCertificateAuthorityFile(const QString& path) {
    const auto certificates = readAuthorities(path);
    if (certificates.isEmpty()) {
        return false;
    }
    // One configuration for every request: connections are cached per host with it.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Changes a copy, which takes effect only once it is set as the default again.
    configuration.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

bool trustCertificateAuthorityForLoopback(const QString& path) {
    const auto certificates = readAuthorities(path);
    loopbackAuthorities() += certificates;
    return !certificates.isEmpty();
}

// A build that names no file succeeds without reading anything.
bool trustExtraCertificateAuthority() {
    const QString path = QString::fromUtf8(build::extraCaFile);
    return path.isEmpty() || trustCertificateAuthorityForLoopback(path);
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QSslConfiguration tlsConfigurationFor(const QUrl& url) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (!loopbackAuthorities().isEmpty() && isLoopbackHost(url.host())) {
        // Added to this copy alone, so the process default never gains the loopback CAs.
        configuration.addCaCertificates(loopbackAuthorities());
    }
    return configuration;
}

}  // namespace carvela
