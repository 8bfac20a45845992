#pragma once

#include <string>
#include <string_view>

#include "foundation/data/text_encoding.h"
#include "platform/runtime/task.h"

namespace glimmer::inline foundation {

/// The cipher of the local data files: AES-256-CBC with a zero initialisation vector, keyed by the 32 characters of the
/// setting "storage.encryptionKey". It keeps the files from casual editing, and stored files depend on every detail.
///
/// Bytes travel in strings. Decrypting throws `FormatError` for bad Base64 and `CryptoError` for bad cipher bytes.
class EncryptionTool {
public:
    static constexpr TextEncoding DefaultEncoding = TextEncoding::Utf8;

    /// Text to Base64 and back. A byte-order mark in the decrypted bytes selects their encoding and is dropped.
    static std::string EncryptString(std::string_view plainInput);
    static std::string DecryptString(std::string_view cipherText);

    /// With the default encoding these take and give any bytes; with another, text that is stored in that encoding.
    static std::string Encrypt(std::string_view data, TextEncoding encoding = DefaultEncoding);
    static std::string Decrypt(std::string_view data, TextEncoding encoding = DefaultEncoding);
    static Task<std::string> EncryptAsync(std::string data, TextEncoding encoding = DefaultEncoding);
    static Task<std::string> DecryptAsync(std::string data, TextEncoding encoding = DefaultEncoding);
};

}  // namespace glimmer::inline foundation
