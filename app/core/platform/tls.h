#pragma once

#include <QString>

namespace carvela {

// Adds the one extra CA certificate of a demo build to the certificates the
// process trusts, besides the system's. Other builds name none and trust
// nothing extra; certificate checks stay on in every build.
// Returns false when a named file cannot be read or holds no certificate.
bool trustExtraCertificateAuthority();
bool trustCertificateAuthorityFile(const QString& path);

}  // namespace carvela
