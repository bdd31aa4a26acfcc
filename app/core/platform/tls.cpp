#include "core/platform/tls.h"

#include "carvela/build_settings.h"

#include <QDebug>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace carvela {

bool trustCertificateAuthorityFile(const QString& path) {
    const auto certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty()) {
        qWarning().noquote() << "No CA certificate could be read from" << path;
        return false;
    }
    // One configuration for every request: connections are cached per host with it.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

bool trustExtraCertificateAuthority() {
    const QString path = QString::fromUtf8(build::extraCaFile);
    return path.isEmpty() || trustCertificateAuthorityFile(path);
}

}  // namespace carvela
