/*
 * Checks that archives come back as they were written, and that limits, damage and names leading
 * outside the target are refused.
 */
#include "platform/storage/zip.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

// Unpacked, these are 1000 + 0 + 2 = 1002 bytes, so a limit of 1002 passes and 1001 fails. The
// explicit length keeps the zero byte in the last entry.
const std::vector<ZipEntry> Entries = {{"levels/1.txt", std::string(1000, '7')}, {"é", ""}, {"b", {"\0\1", 2}}};

TEST(Zip, RoundTripsWithinItsLimits) {
    const std::string archive = WriteZip(Entries);
    EXPECT_EQ(ReadZip(archive, {.entries = 3, .unpackedBytes = 1002}), Entries);
    EXPECT_THROW(ReadZip(archive, {.entries = 2}), FormatError);
    EXPECT_THROW(ReadZip(archive, {.unpackedBytes = 1001}), FormatError);
    EXPECT_TRUE(ReadZip(WriteZip({})).empty());
}

TEST(Zip, RefusesDamageAndNamesThatLeadOutside) {
    std::string archive = WriteZip(Entries);
    // No shortened archive may pass, not even one that lacks just its last byte.
    for (size_t length = 0; length < archive.size(); ++length) {
        EXPECT_THROW(ReadZip(archive.substr(0, length)), FormatError) << length;
    }
    // Flips one bit three bytes past the end of the first entry's name.
    archive[archive.find("1.txt") + 8] ^= 1;
    EXPECT_THROW(ReadZip(archive), FormatError);
    for (const char* name : {"../x", "a/../../x", "/etc/x", "..\\x"}) {
        // Writing takes such names; reading is where they are refused.
        const std::string hostile = WriteZip(std::vector<ZipEntry>{{name, "x"}});
        EXPECT_THROW(ReadZip(hostile), FormatError) << name;
    }
}

}  // namespace
}  // namespace glimmer
