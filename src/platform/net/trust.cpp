/*
 * Keeps the extra certificates that TLS trusts and applies them when a connection is checked.
 * Store contents pass through `Certificates`, which rewrites each one in OpenSSL's own PEM form,
 * so that plain string comparison can find duplicates and damage. Changes read the whole store,
 * edit the list and write it back through `SaveStore`. `AddTrust` loads such text into a TLS
 * context, and `VerifyOrPin` decides on a single peer.
 */
#include "platform/net/trust.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "platform/runtime/log.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"

namespace glimmer::inline platform {
namespace {

/// Each certificate of the text, written anew as PEM; whatever else the text holds is passed over.
std::vector<std::string> Certificates(const std::string& text) {
    std::vector<std::string> found;
    BIO* memory = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    while (X509* certificate = PEM_read_bio_X509(memory, nullptr, nullptr, nullptr)) {
        BIO* out = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(out, certificate);
        char* bytes = nullptr;
        const long length = BIO_get_mem_data(out, &bytes);
        // The string copies the bytes, which go away with `out`.
        found.emplace_back(bytes, static_cast<size_t>(length));
        BIO_free(out);
        X509_free(certificate);
    }
    // The read that ends the loop leaves an error in the thread's OpenSSL queue, where a later TLS
    // call could take it for its own.
    ERR_clear_error();
    BIO_free(memory);
    return found;
}

std::string Joined(const std::vector<std::string>& certificates) {
    std::string text;
    for (const std::string& certificate : certificates) text += certificate;
    return text;
}

/// An empty store is no file, so that an empty file is known for a damaged one.
void SaveStore(const std::vector<std::string>& certificates) {
    if (certificates.empty()) {
        Files::Delete(AppTrustStore());
    } else {
        Files::Write(AppTrustStore(), Joined(certificates));
    }
}

}  // namespace

std::string TrustedCertificates() {
    const std::string file = Settings::GetString("tls.trustFile");
    // With no setting, or when `TryRead` gives nothing, that source simply adds no certificates.
    std::string certificates = file.empty() ? std::string() : Files::TryRead(file).value_or("");
    return certificates + Files::TryRead(AppTrustStore()).value_or("");
}

std::filesystem::path AppTrustStore() {
    return Paths::UserData() / "trusted_certificates.pem";
}

void CheckAppTrustStore() {
    const std::filesystem::path file = AppTrustStore();
    const std::optional<std::string> text = Files::TryRead(file);
    if (!text) return;
    // The store is written only as whole certificates, one after another.
    const std::vector<std::string> kept = Certificates(*text);
    // Rewriting must give back the very same bytes, so stray text counts as damage too. If the
    // store holds A and then a B that is cut short, `kept` is A alone, the texts differ, and A is
    // saved anew. An empty file yields no certificates and also counts as damaged.
    if (!kept.empty() && Joined(kept) == *text) return;
    Log::Error("Trust | {} is damaged and is set aside; {} certificates of it are kept", file.string(), kept.size());
    try {
        // Setting aside comes first, since saving would overwrite or delete the damaged file. If
        // it throws, nothing is saved and the error is only logged.
        Files::SetAside(file);
        SaveStore(kept);
    } catch (const FileError& error) {
        Log::Error("Trust | {}", error.what());
    }
}

std::string ReadCertificate(const std::filesystem::path& file) {
    const std::vector<std::string> certificates = Certificates(Files::Read(file));
    if (certificates.empty()) throw std::runtime_error(fmt::format("{} holds no certificate", file.string()));
    // This is the rewritten form, the one that adding to and removing from the store compare with.
    return certificates.front();
}

bool AddToAppTrustStore(const std::string& certificate) {
    std::vector<std::string> store = Certificates(Files::TryRead(AppTrustStore()).value_or(""));
    for (const std::string& held : store) {
        // The comparison is by exact text, so `certificate` should come from `ReadCertificate`;
        // the same certificate with other line breaks would not match.
        if (held == certificate) return false;
    }
    store.push_back(certificate);
    SaveStore(store);
    return true;
}

bool RemoveFromAppTrustStore(const std::string& certificate) {
    std::vector<std::string> store = Certificates(Files::TryRead(AppTrustStore()).value_or(""));
    // Removing the last certificate leaves an empty list, for which `SaveStore` deletes the file.
    if (std::erase(store, certificate) == 0) return false;
    SaveStore(store);
    return true;
}

void AddTrust(SSL_CTX* context, const std::string& certificates) {
    BIO* memory = BIO_new_mem_buf(certificates.data(), static_cast<int>(certificates.size()));
    // The context keeps ownership of this store, so it isn't freed here.
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    while (X509* certificate = PEM_read_bio_X509(memory, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, certificate);  // fails harmlessly on one it already holds
        // The store holds a reference of its own, so ours is given up whether or not the
        // certificate was added.
        X509_free(certificate);
    }
    ERR_clear_error();
    BIO_free(memory);
}

bool VerifyOrPin(X509_STORE_CTX* store, const std::string& host, const CertificatePin& pin) {
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(store);
    // This succeeds only if `host` reads as an IP address; otherwise it is set as a DNS name.
    // Either must happen before `X509_verify_cert`, which checks the name along with the chain.
    if (X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str()) != 1) {
        X509_VERIFY_PARAM_set1_host(parameters, host.c_str(), host.size());
    }
    if (X509_verify_cert(store) == 1) return true;
    if (!pin) return false;

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    X509* certificate = X509_STORE_CTX_get0_cert(store);
    if (!certificate || X509_digest(certificate, EVP_sha1(), digest, &length) != 1) return false;
    // Each byte becomes two digits, 0x0A giving "0A", so the 20 bytes of a SHA-1 digest make 40
    // characters without separators.
    if (!pin(fmt::format("{:02X}", fmt::join(digest, digest + length, "")))) return false;
    // The failed check left its error in the context, and TLS takes its verify result from there,
    // so it is cleared to agree with the `true` returned.
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return true;
}

}  // namespace glimmer::inline platform
