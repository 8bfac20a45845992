#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/text/format_error.h"

// Bytes travel in std::string. Safe on any thread.
namespace glimmer::inline platform {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// AES-256 in CBC mode with PKCS#7 padding: a key of 32 bytes and an initialisation vector of 16. Throw CryptoError.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

std::string Sha256(std::string_view bytes);                            ///< 32 bytes
std::string HmacSha256(std::string_view bytes, std::string_view key);  ///< 32 bytes
std::string Sha1Hex(std::string_view bytes);  ///< upper case, as certificate fingerprints are written
/// From the system's source, for keys and initialisation vectors.
std::string RandomBytes(size_t count);
/// Whether two secrets are the same, in a time that tells nothing of where they differ.
bool SameSecret(std::string_view a, std::string_view b);
std::string Sha256Hex(std::string_view bytes);
std::string ToHex(std::string_view bytes);  ///< lower case

/// PBKDF2 with HMAC-SHA-256, for a password kept as a hash: 32 bytes.
std::string PasswordHash(std::string_view password, std::string_view salt, int rounds);
std::string Md5Hex(std::string_view bytes);  ///< for checksums only, never for secrets

std::string ToBase64(std::string_view bytes);
std::string FromBase64(std::string_view text);  ///< skips blanks; throws FormatError
/// The URL-safe alphabet ("-" and "_"), without padding.
std::string ToBase64Url(std::string_view bytes);
/// Takes padding or none; throws FormatError.
std::string FromBase64Url(std::string_view text);

}  // namespace glimmer::inline platform
