/*
 * Creates or reuses a local CA and a P-256 server certificate in one directory, and returns the
 * server's pair. ensure_tls loads both from PEM files, replaces the CA when it is missing,
 * mismatched, unconstrained or near expiry, and then replaces the server certificate unless usable
 * accepts it. The CA must be settled first, because it both signs and verifies the server
 * certificate. Failed steps that are checked end in a runtime_error.
 */
#include "tls.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace carvela::backoffice {

namespace {

namespace fs = std::filesystem;

constexpr long kDay = 24L * 60 * 60;

[[noreturn]] void fail(const std::string& what) {
    // Takes the oldest error from this thread's OpenSSL queue; 0 means none is queued, and the
    // message then ends after what.
    unsigned long code = ERR_get_error();
    char buffer[256] = "";
    if (code != 0) {
        ERR_error_string_n(code, buffer, sizeof buffer);
    }
    throw std::runtime_error("TLS setup: " + what + (code ? std::string(": ") + buffer : ""));
}

KeyPtr new_key() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) {
        fail("cannot create a key");
    }
    return key;
}

void add_extension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context lets a value refer to the certificates: "hash" is computed from the subject's
    // public key and "keyid:always" copies the issuer's key identifier, so both must be set
    // beforehand.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (ext == nullptr || X509_add_ext(cert, ext, -1) != 1) {
        // X509_add_ext stores a copy, so ext is freed on both paths; freeing null does nothing.
        X509_EXTENSION_free(ext);
        fail("cannot add extension " + value);
    }
    X509_EXTENSION_free(ext);
}

X509Ptr new_certificate(EVP_PKEY* key, const std::string& common_name, long days) {
    X509Ptr cert(X509_new());
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    if (!cert || X509_set_version(cert.get(), 2) != 1) {
        fail("cannot create a certificate");
    }
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the serial within 127 bits, so its encoding as a positive integer
    // needs no extra leading byte.
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting a day back lets a client whose clock runs somewhat behind accept a new certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -kDay);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * kDay);
    X509_set_pubkey(cert.get(), key);
    // This is the certificate's own name object, so the entries added below change it directly.
    // The issuer name is left for the caller to set.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Carvela stand-in"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1,
                               0);
    return cert;
}

// Must come after the last change to the certificate, because the signature covers the names, the
// dates and the extensions.
void sign(X509* cert, EVP_PKEY* key) {
    if (X509_sign(cert, key, EVP_sha256()) == 0) {
        fail("cannot sign a certificate");
    }
}

std::string subject_alt_names(const std::vector<std::string>& extra_hosts) {
    std::string names = "DNS:localhost,IP:127.0.0.1";
    for (const auto& host : extra_hosts) {
        // These two are already in the fixed part. Other hosts are added as DNS names:
        // "files.test" appends ",DNS:files.test".
        if (host != "localhost" && host != "127.0.0.1") {
            names += ",DNS:" + host;
        }
    }
    return names;
}

std::string name_constraints(const std::vector<std::string>& extra_hosts) {
    std::string names =
        "critical,permitted;DNS:localhost,permitted;IP:127.0.0.0/255.0.0.0,"
        "permitted;IP:0:0:0:0:0:0:0:1/FFFF:FFFF:FFFF:FFFF:FFFF:FFFF:FFFF:FFFF";
    for (const auto& host : extra_hosts) {
        if (host != "localhost" && host != "127.0.0.1") {
            names += ",permitted;DNS:" + host;
        }
    }
    return names;
}

void write_file(const fs::path& path, const std::string& text, bool secret) {
    // Created with its final mode, so a key is never readable by others, not
    // even for a moment; then renamed over the old file in one step.
    fs::path temporary = path;
    temporary += ".tmp";
    // O_EXCL refuses an existing file, so a leftover from an interrupted run has to go first;
    // removing an absent file is no error.
    fs::remove(temporary);
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, secret ? 0600 : 0644);
    if (fd < 0) {
        throw std::runtime_error("TLS setup: cannot write " + temporary.string());
    }
    size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, so the loop continues from what was accepted.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("TLS setup: cannot write " + temporary.string());
        }
        written += size_t(n);
    }
    // The data is flushed before the rename, so that after a crash the final name does not point
    // at content that never reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        throw std::runtime_error("TLS setup: cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

std::string pem_of(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    // data points into the BIO's own buffer, so the text must be copied before the BIO is freed.
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

std::string pem_of(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher is given, so the key is stored unencrypted and relies on the file mode set by
    // write_file.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

X509Ptr read_certificate(const fs::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return nullptr;
    }
    // Content that is not a PEM certificate gives null, which the caller handles like a missing
    // file.
    X509Ptr cert(PEM_read_X509(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return cert;
}

KeyPtr read_key(const fs::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return nullptr;
    }
    KeyPtr key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return key;
}

// True when the server certificate was issued by the CA, holds its key, is valid for at
// least another week and names every host.
bool usable(X509* server, EVP_PKEY* server_key, X509* ca, const std::vector<std::string>& hosts) {
    if (X509_check_private_key(server, server_key) != 1) {
        return false;
    }
    EVP_PKEY* ca_key = X509_get0_pubkey(ca);
    if (ca_key == nullptr || X509_verify(server, ca_key) != 1) {
        return false;
    }
    time_t soon = time(nullptr) + 7 * kDay;
    // X509_cmp_time returns 0 on error, so an unreadable date counts as expired too.
    if (X509_cmp_time(X509_get0_notAfter(server), &soon) <= 0) {
        return false;
    }
    if (X509_check_host(server, "localhost", 0, 0, nullptr) != 1 ||
        X509_check_ip_asc(server, "127.0.0.1", 0) != 1) {
        return false;
    }
    for (const auto& host : hosts) {
        if (X509_check_host(server, host.c_str(), 0, 0, nullptr) != 1) {
            return false;
        }
    }
    return true;
}

}  // namespace

TlsMaterial ensure_tls(const fs::path& dir, const std::vector<std::string>& extra_hosts) {
    // True only when the directory was newly made; an existing one keeps its permissions.
    if (fs::create_directories(dir)) {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    }
    const fs::path ca_path = dir / "ca.pem", ca_key_path = dir / "ca-key.pem";
    const fs::path cert_path = dir / "server.pem", key_path = dir / "server-key.pem";

    X509Ptr ca = read_certificate(ca_path);
    KeyPtr ca_key = read_key(ca_key_path);
    time_t soon = time(nullptr) + 30 * kDay;
    // The null tests come first because the later calls need both objects. A CA with 30 days or
    // less to run is replaced early.
    if (!ca || !ca_key || X509_check_private_key(ca.get(), ca_key.get()) != 1 ||
        X509_get_ext_by_NID(ca.get(), NID_name_constraints, -1) < 0 ||
        X509_cmp_time(X509_get0_notAfter(ca.get()), &soon) <= 0) {
        ca_key = new_key();
        ca = new_certificate(ca_key.get(), "Carvela stand-in local CA", 3650);
        // Issuer and subject are the same name, as a self-signed root requires.
        X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
        // With pathlen:0 the CA can issue server certificates but no further CA below it.
        add_extension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        add_extension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
        add_extension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
        // The CA vouches for this machine's names only: trusted by mistake
        // for every host, it still signs for no one else.
        add_extension(ca.get(), ca.get(), NID_name_constraints, name_constraints(extra_hosts));
        sign(ca.get(), ca_key.get());
        // The key is written before the certificate. If the run stops between the two, the new key
        // does not match the old certificate and the next start builds a fresh pair.
        write_file(ca_key_path, pem_of(ca_key.get()), true);
        write_file(ca_path, pem_of(ca.get()), false);
        fs::remove(cert_path);  // issued by a CA that is gone
    }

    X509Ptr cert = read_certificate(cert_path);
    KeyPtr key = read_key(key_path);
    if (!cert || !key || !usable(cert.get(), key.get(), ca.get(), extra_hosts)) {
        key = new_key();
        cert = new_certificate(key.get(), "localhost", 397);
        X509_set_issuer_name(cert.get(), X509_get_subject_name(ca.get()));
        add_extension(cert.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
        add_extension(cert.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
        add_extension(cert.get(), ca.get(), NID_ext_key_usage, "serverAuth");
        add_extension(cert.get(), ca.get(), NID_subject_alt_name, subject_alt_names(extra_hosts));
        add_extension(cert.get(), ca.get(), NID_subject_key_identifier, "hash");
        // Refers to the subject key identifier that the CA was given above; without it this
        // extension could not be built.
        add_extension(cert.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
        sign(cert.get(), ca_key.get());
        // Same order as for the CA: an interruption leaves a mismatched pair, which usable rejects
        // next time.
        write_file(key_path, pem_of(key.get()), true);
        write_file(cert_path, pem_of(cert.get()), false);
    }
    return TlsMaterial{std::move(cert), std::move(key)};
}

}  // namespace carvela::backoffice
