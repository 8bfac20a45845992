/*
 * Checks encryption, hashing and base64 against fixed answers, and that damaged or malformed input
 * throws the error type of its kind.
 */
#include "platform/storage/crypto.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(Crypto, MatchesKnownAnswersAndRefusesDamage) {
    const std::string key(32, 'k'), iv(16, 'v');
    const std::string cipher = AesEncrypt("glimmer", key, iv);
    // Seven bytes are padded to one block of 16, which makes 24 base64 characters.
    EXPECT_EQ(ToBase64(cipher), "gpic9ekprnNpNVUlyNNkRw==");
    EXPECT_EQ(AesDecrypt(cipher, key, iv), "glimmer");
    // Fifteen bytes are no whole block, and padding means that even an empty text has a block, so
    // empty input is refused too.
    EXPECT_THROW(AesDecrypt(cipher.substr(1), key, iv), CryptoError);
    EXPECT_THROW(AesDecrypt("", key, iv), CryptoError);
    EXPECT_THROW(AesEncrypt("", "short", iv), CryptoError);
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, Base64KeepsEveryLengthAndRefusesOtherTexts) {
    // Lengths 0 to 4 meet each padding case, and surrounding white space is ignored.
    for (size_t length = 0; length < 5; ++length) {
        const std::string bytes(length, '\0');
        EXPECT_EQ(FromBase64(" " + ToBase64(bytes) + "\r\n"), bytes);
    }
    for (const char* bad : {"abc", "a=bc", "a===", "ab!d", "abcd----"})
        EXPECT_THROW(FromBase64(bad), FormatError) << bad;
}

}  // namespace
}  // namespace glimmer
