/*
 * Turns text into AES cipher bytes and back, with the key read from the settings at each call. The
 * string forms wrap the byte forms in Base64, and the async forms run them in the background.
 */
#include "foundation/data/encryption_tool.h"

#include "platform/storage/crypto.h"
#include "platform/storage/settings.h"

namespace glimmer::inline foundation {

namespace {

constexpr char ZeroBlock[16] = {};
// The size is given because a view made from a pointer alone would end at the first zero byte.
constexpr std::string_view InitialisationVector{ZeroBlock, sizeof ZeroBlock};

std::string Key() {
    return Settings::GetString("storage.encryptionKey");
}

}  // namespace

std::string EncryptionTool::EncryptString(std::string_view plainInput) {
    return ToBase64(Encrypt(plainInput));
}

std::string EncryptionTool::DecryptString(std::string_view cipherText) {
    // Decrypting with the default encoding leaves the bytes as they are, so a byte-order mark is
    // still there to be read.
    return DecodeMarkedText(Decrypt(FromBase64(cipherText)));
}

std::string EncryptionTool::Encrypt(std::string_view data, TextEncoding encoding) {
    return AesEncrypt(EncodeText(data, encoding), Key(), InitialisationVector);
}

std::string EncryptionTool::Decrypt(std::string_view data, TextEncoding encoding) {
    return DecodeText(AesDecrypt(data, Key(), InitialisationVector), encoding);
}

Task<std::string> EncryptionTool::EncryptAsync(std::string data, TextEncoding encoding) {
    // The task owns its copy of the data, so the caller's string may go before the work is done.
    return RunInBackground([data = std::move(data), encoding] { return Encrypt(data, encoding); });
}

Task<std::string> EncryptionTool::DecryptAsync(std::string data, TextEncoding encoding) {
    return RunInBackground([data = std::move(data), encoding] { return Decrypt(data, encoding); });
}

}  // namespace glimmer::inline foundation
