/*
 * Wraps OpenSSL's encryption, hashing, key derivation, random bytes and Base64 for callers that
 * hold bytes in strings. Small helpers cast the character pointers and narrow sizes to the int
 * that several OpenSSL calls take. Failed calls become exceptions, CryptoError in general and
 * FormatError for text that isn't Base64, so callers never handle a return code. Nothing is kept
 * between calls.
 */
#include "platform/storage/crypto.h"

#include <climits>
#include <memory>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/md5.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

constexpr size_t KeySize = 32;
constexpr size_t BlockSize = 16;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// OpenSSL writes into characters that already exist, so the string must have its full size
// beforehand.
unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int Length(std::string_view bytes) {
    // Half the range leaves room for results longer than their input, such as Base64 with 4
    // characters for 3 bytes.
    if (bytes.size() > INT_MAX / 2) throw CryptoError("The data is too long");
    return static_cast<int>(bytes.size());
}

std::string RunAes(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    // OpenSSL gets bare pointers and would read 32 and 16 bytes whatever the real lengths, so they
    // are checked here.
    if (key.size() != KeySize || iv.size() != BlockSize) {
        throw CryptoError("AES needs a key of 32 bytes and an initialisation vector of 16");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, hence one spare block: 16 bytes of plain text encrypt to 32.
    std::string output(input.size() + BlockSize, '\0');
    int body = 0, tail = 0;
    // The final step writes behind what the update wrote. Encrypting 20 bytes gives a body of 16
    // and a tail of 16; decrypting also checks and drops the padding there.
    if (!context || !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv), encrypt) ||
        !EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Length(input)) ||
        !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
        throw CryptoError(encrypt ? "Cannot encrypt" : "Cannot decrypt: the data is damaged or the key is wrong");
    }
    output.resize(body + tail);
    return output;
}

}  // namespace

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return RunAes(plain, key, iv, true);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunAes(cipher, key, iv, false);
}

std::string Sha256(std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    if (!SHA256(In(bytes), bytes.size(), Out(digest))) throw CryptoError("Cannot hash");
    return digest;
}

std::string HmacSha256(std::string_view bytes, std::string_view key) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), Length(key), In(bytes), bytes.size(), Out(digest), &length)) {
        throw CryptoError("Cannot hash");
    }
    return digest;
}

std::string Sha1Hex(std::string_view bytes) {
    std::string digest(SHA_DIGEST_LENGTH, '\0');
    if (!SHA1(In(bytes), bytes.size(), Out(digest))) throw CryptoError("Cannot hash");
    return fmt::format("{:02X}", fmt::join(In(digest), In(digest) + digest.size(), ""));
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    // RAND_bytes can also return -1, which would pass as true, so the result is compared with 1.
    if (RAND_bytes(Out(bytes), Length(bytes)) != 1) throw CryptoError("The system has no random bytes");
    return bytes;
}

bool SameSecret(std::string_view a, std::string_view b) {
    // The sizes are compared first because the memory comparison reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Sha256Hex(std::string_view bytes) {
    return ToHex(Sha256(bytes));
}

std::string ToHex(std::string_view bytes) {
    // Going through In makes the bytes unsigned, so those above 127 don't turn negative, and the
    // width of 2 keeps leading zeros: the bytes 10 and 255 give "0aff".
    return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

// The result depends on the salt and the rounds as well, so a later check of the password needs
// the same two.
std::string PasswordHash(std::string_view password, std::string_view salt, int rounds) {
    std::string hash(SHA256_DIGEST_LENGTH, '\0');
    if (!PKCS5_PBKDF2_HMAC(password.data(), Length(password), In(salt), Length(salt), rounds, EVP_sha256(),
                           Length(hash), Out(hash))) {
        throw CryptoError("Cannot hash");
    }
    return hash;
}

std::string Md5Hex(std::string_view bytes) {
    // Room for the longest digest; the size reported by OpenSSL then cuts it to MD5's 16 bytes.
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), Out(digest), &size, EVP_md5(), nullptr))
        throw CryptoError("Cannot hash");
    digest.resize(size);
    return ToHex(digest);
}

std::string ToBase64(std::string_view bytes) {
    // OpenSSL ends the text with a zero byte, hence the extra 1: 5 bytes need 8 characters and a
    // buffer of 9. The returned count leaves that byte out.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), Length(bytes)));
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string bare(text);
    std::erase_if(bare, [](char character) { return Blanks.find(character) != Blanks.npos; });
    // OpenSSL takes "=" anywhere, and decodes it as zeros.
    const std::string digits = TrimEnd(bare, "=");
    // The decoder counts padding as zero bytes: "TQ==" fills 3 bytes, and taking off the padding
    // of 2 leaves the single byte "M".
    const size_t padding = bare.size() - digits.size();
    std::string bytes(bare.size() / 4 * 3, '\0');
    if (bare.size() % 4 != 0 || padding > 2 || Contains(digits, "=") ||
        EVP_DecodeBlock(Out(bytes), In(bare), Length(bare)) != Length(bytes)) {
        throw FormatError("The text is not Base64");
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToBase64Url(std::string_view bytes) {
    std::string text = TrimEnd(ToBase64(bytes), "=");
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    return text;
}

std::string FromBase64Url(std::string_view text) {
    std::string standard = TrimEnd(text, "=");
    // Characters of the standard alphabet are refused, as they would otherwise pass unnoticed
    // through the replacement below.
    if (standard.find_first_of("+/") != std::string::npos) throw FormatError("The text is not URL-safe Base64");
    std::ranges::replace(standard, '-', '+');
    std::ranges::replace(standard, '_', '/');
    // Restores the padding: 6 digits get two "=", and the outer remainder gives 8 digits none
    // instead of four. A remainder of 1 gets three, which FromBase64 rejects.
    standard.append((4 - standard.size() % 4) % 4, '=');
    return FromBase64(standard);
}

}  // namespace glimmer::inline platform
