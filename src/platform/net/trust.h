#pragma once

#include <filesystem>
#include <functional>
#include <string>

using SSL_CTX = struct ssl_ctx_st;
using X509_STORE_CTX = struct x509_store_ctx_st;

namespace glimmer::inline platform {

/// The certificates of "tls.trustFile" and of the game's own store, in PEM, which TLS trusts besides the system's, as
/// for a server of our own that signs its own. Verification stays on either way.
std::string TrustedCertificates();

/// The game's own store of certificates that testers added, in the user folder. The system's and the user's stores
/// are never written.
std::filesystem::path AppTrustStore();
/// Sets the game's store aside when it holds anything but whole certificates, with a line in the log, and keeps the
/// certificates that can still be read.
void CheckAppTrustStore();
/// The first certificate of a PEM file, as PEM. Throws std::runtime_error, naming the file, when there is none.
std::string ReadCertificate(const std::filesystem::path& file);
/// False when the store holds it already.
bool AddToAppTrustStore(const std::string& certificate);
/// False when the store did not hold it.
bool RemoveFromAppTrustStore(const std::string& certificate);

/// Adds them to a context's store; one that is there already is passed over.
void AddTrust(SSL_CTX* context, const std::string& certificates);

/// Asked when a certificate or its name fails the usual check, with its SHA-1 fingerprint in upper-case hexadecimal.
using CertificatePin = std::function<bool(const std::string& fingerprint)>;

/// Checks the chain and the name `host` (a DNS name or an IP address); a failure passes only when `pin` takes the
/// certificate. For `SSL_CTX_set_cert_verify_callback`.
bool VerifyOrPin(X509_STORE_CTX* store, const std::string& host, const CertificatePin& pin);

}  // namespace glimmer::inline platform
