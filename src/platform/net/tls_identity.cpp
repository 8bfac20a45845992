/*
 * Builds a self-signed server certificate with OpenSSL and returns it and its key as PEM text. The
 * key, certificate, extensions and memory buffers are held by `unique_ptr`s, so they are freed
 * when `Check` turns a failed step into an exception. The order matters: the public key goes in
 * before the extensions, and the signature comes last.
 */
#include "platform/net/tls_identity.h"

#include <memory>
#include <stdexcept>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace glimmer::inline platform {
namespace {

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* thing) const { Free(thing); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Freer<X509_EXTENSION, X509_EXTENSION_free>>;
using Memory = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;

void Check(bool done, std::string_view step) {
    if (!done) throw std::runtime_error(fmt::format("could not {} for a test certificate", step));
}

bool IsIpAddress(std::string_view host) {
    unsigned char address[16];
    // `inet_pton` needs a terminating null, which a view need not have. The 16 bytes above fit an
    // IPv6 address, the larger of the two.
    const std::string text(host);
    return inet_pton(AF_INET, text.c_str(), address) == 1 || inet_pton(AF_INET6, text.c_str(), address) == 1;
}

void AddExtension(X509* certificate, int id, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate stands as both issuer and subject because it signs itself. The "hash" value
    // is worked out from the subject's public key, so that key must be set by then.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const Extension extension(X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str()));
    // The certificate takes a copy, placed last by the -1, so `extension` still frees its own.
    Check(extension && X509_add_ext(certificate, extension.get(), -1), "add an extension");
}

template <class Write>
std::string Pem(Write write) {
    const Memory memory(BIO_new(BIO_s_mem()));
    Check(memory && write(memory.get()), "write PEM");
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &bytes);
    // The bytes belong to `memory`, so they are copied into the string before it is freed.
    return {bytes, static_cast<size_t>(size)};
}

}  // namespace

TlsIdentity TlsIdentity::MakeSelfSigned(std::string_view host, int days) {
    const Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "make a key");

    const Certificate certificate(X509_new());
    Check(certificate && X509_set_version(certificate.get(), X509_VERSION_3), "make a certificate");
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "draw a serial number");
    serial[0] &= 0x7f;  // positive
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    Check(number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get())), "set the serial number");
    BN_free(number);
    constexpr long Hour = 3600, Day = 24 * Hour;
    // Starting in the past lets a peer whose clock runs a little behind accept it. With `days` 1
    // the certificate covers 25 hours in all.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -Hour);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), days * Day);

    X509_NAME* name = X509_get_subject_name(certificate.get());
    const std::string commonName(host);
    // A common name may have at most 64 characters, so a longer host throws here.
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0),
          "name the subject");
    Check(X509_set_issuer_name(certificate.get(), name) && X509_set_pubkey(certificate.get(), key.get()),
          "set the issuer");
    AddExtension(certificate.get(), NID_subject_alt_name, (IsIpAddress(host) ? "IP:" : "DNS:") + commonName);
    // As a CA it can be its own trust anchor; a path length of 0 allows no further CA beneath it.
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
    // The signature covers all the fields above, so a change after this line would make it
    // invalid.
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "sign");

    return {
        .certificate = Pem([&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); }),
        .privateKey = Pem(
            [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); }),
    };
}

}  // namespace glimmer::inline platform
