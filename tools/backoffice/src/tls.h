// The local certificate authority and the server certificate for loopback.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace carvela::backoffice {

struct X509Free {
    void operator()(X509* p) const { X509_free(p); }
};
struct KeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

struct TlsMaterial {
    X509Ptr certificate;
    KeyPtr key;
};

// Loads the CA and server certificate from dir, or creates them: dir/ca.pem (the CA
// that clients trust), dir/ca-key.pem, dir/server.pem and dir/server-key.pem. The server
// certificate names localhost, 127.0.0.1 and every host in extra_hosts; a missing,
// expiring or mismatching one is issued again. Throws std::runtime_error on failure.
TlsMaterial ensure_tls(const std::filesystem::path& dir,
                       const std::vector<std::string>& extra_hosts);

}  // namespace carvela::backoffice
