#include "platform/net/trust.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "platform/storage/files.h"
#include "platform/storage/settings.h"

namespace glimmer::inline platform {

std::string TrustedCertificates() {
    const std::string file = Settings::GetString("tls.trustFile");
    return file.empty() ? std::string() : Files::TryRead(file).value_or("");
}

void AddTrust(SSL_CTX* context, const std::string& certificates) {
    BIO* memory = BIO_new_mem_buf(certificates.data(), static_cast<int>(certificates.size()));
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    while (X509* certificate = PEM_read_bio_X509(memory, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, certificate);  // fails harmlessly on one it already holds
        X509_free(certificate);
    }
    ERR_clear_error();
    BIO_free(memory);
}

bool VerifyOrPin(X509_STORE_CTX* store, const std::string& host, const CertificatePin& pin) {
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(store);
    if (X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str()) != 1) {
        X509_VERIFY_PARAM_set1_host(parameters, host.c_str(), host.size());
    }
    if (X509_verify_cert(store) == 1) return true;
    if (!pin) return false;

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    X509* certificate = X509_STORE_CTX_get0_cert(store);
    if (!certificate || X509_digest(certificate, EVP_sha1(), digest, &length) != 1) return false;
    if (!pin(fmt::format("{:02X}", fmt::join(digest, digest + length, "")))) return false;
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return true;
}

}  // namespace glimmer::inline platform
