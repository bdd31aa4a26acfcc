#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QUrl>

namespace carvela {

// Trusts the one extra CA certificate of a demo build, besides the system's,
// for loopback hosts only (the stand-in back office on this machine): a CA
// whose key sits in a build folder must not vouch for anybody else. Other
// builds name none and trust nothing extra; certificate checks stay on in
// every build. Returns false when a named file cannot be read or holds no
// certificate.
bool trustExtraCertificateAuthority();
bool trustCertificateAuthorityForLoopback(const QString& path);

// Adds a CA to the certificates every connection trusts (test fixtures).
bool trustCertificateAuthorityFile(const QString& path);

// True for localhost, 127.0.0.0/8 and ::1.
bool isLoopbackHost(const QString& host);

// The TLS set-up of a request to url: the process default, with the extra CA
// when url names a loopback host. Every request to one host gets the same.
QSslConfiguration tlsConfigurationFor(const QUrl& url);

}  // namespace carvela
