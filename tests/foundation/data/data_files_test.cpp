/*
 * Writes records, encrypted text and JSON to disk or memory and checks what comes back when they
 * are read. The fixture's tests share one saved file, "record" in the user data folder, and the
 * key held in Settings. Most store a prepared text there, load it through Versioned, then compare
 * the winning origin, the file's text and the count of log lines. The last test needs no runtime
 * and checks plain conversions.
 */
#include <cstdlib>

#include "foundation/data/encryption_tool.h"
#include "foundation/data/file_path.h"
#include "foundation/data/file_util_async.h"
#include "foundation/data/json_helper.h"
#include "foundation/data/serialized_dictionary.h"
#include "foundation/data/versioned_data.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

using namespace std::string_literals;

struct Record {
    std::string origin = "none";
    GLIMMER_JSON_FIELDS(origin)
};
using Versioned = VersionedData<Record>;

class DataFilesTest : public RuntimeTest {
protected:
    static std::string Copy(std::string origin, int version) { return ToJson(Versioned{{origin}, version}); }

    // Runs inside the user data folder, so the file names in the arguments are relative to it. The
    // options -a -A mean Base64 on a single line, and -iv takes 32 hex digits for one 16-byte
    // block. A result of 0 means the command succeeded.
    static int Openssl(std::string_view arguments) {
        const std::string command =
            fmt::format("cd '{}' && openssl enc -aes-256-cbc -a -A -K {} -iv {} {}", Paths::UserData().string(),
                        ToHex(Key()), std::string(32, '0'), arguments);
        return std::system(command.c_str());
    }

    static std::string Key() { return Settings::GetString("storage.encryptionKey"); }

    const std::filesystem::path file = Paths::UserData() / "record";
};

TEST_F(DataFilesTest, OpensslReadsOurFilesAndWeReadIts) {
    Versioned{{"çok güzel"}, 3}.SaveToFile("record");
    ASSERT_EQ(Openssl("-d -in record -out plain"), 0);
    EXPECT_EQ(Files::Read(Paths::UserData() / "plain"), R"({"data":{"origin":"çok güzel"},"version":3})");

    // Here version comes before data and an unknown field sits between them. The loader has to
    // accept both, so field order is not part of the format.
    Files::Write(Paths::UserData() / "plain", R"({"version":4,"extra":1,"data":{"origin":"outside"}})");
    ASSERT_EQ(Openssl("-e -in plain -out record"), 0);
    EXPECT_EQ(Versioned::LoadLocalData("record").origin, "outside");
    EXPECT_EQ(Logged(Key()), 0);
}

TEST_F(DataFilesTest, TheNewestReadableCopyWinsAndOnlyARemoteWinnerIsSaved) {
    const auto stored = [](int version) { return EncryptionTool::EncryptString(Copy("file", version)); };
    // On equal versions the file wins, as in the first row, where all three are 3. A damaged copy
    // drops out whatever version it claims: the remote 9 with a broken body loses to the stored 2.
    // With nothing else readable, even a remote version 0 wins. Cutting the Base64 at 44
    // characters leaves 33 bytes, which is not a whole number of 16-byte blocks.
    const struct {
        std::string file, resource, remote, winner;
    } cases[] = {
        {stored(3), Copy("resource", 3), Copy("remote", 3), "file"},
        {stored(2), Copy("resource", 5), "  ", "resource"},
        {stored(5), Copy("resource", 1), Copy("remote", 6), "remote"},
        {stored(2), "{", "", "file"},
        {stored(2), Copy("resource", 1), "{\"version\":9,", "file"},
        {stored(2), Copy("resource", 1), R"({"version":9,"data":7})", "file"},
        {"not Base64!", Copy("resource", 1), "", "resource"},
        {stored(9).substr(0, 44), Copy("resource", 1), "", "resource"},
        {"", "", Copy("remote", 0), "remote"},
        {"", "", "", "none"},
    };
    Key();
    Paths::SetAssets(userFolder.Path());
    for (const auto& test : cases) {
        // The index comes from pointer arithmetic, so the loop has to iterate by reference; a
        // copied element would not lie in the array.
        SCOPED_TRACE(&test - cases);
        Files::Write(file, test.file);
        Files::Write(userFolder.Path() / "data/record.json", test.resource);
        VersionedCopies::RemoteValue = [&](const std::string&) { return test.remote; };

        EXPECT_EQ(Versioned::LoadFromRemoteConfigIfNewer("record").origin, test.winner);
        // Comparing encrypted text works because the same text and key encrypt to the same output
        // under a fixed IV.
        EXPECT_EQ(Files::Read(file), test.winner == "remote" ? EncryptionTool::EncryptString(test.remote) : test.file);
    }
    // The two are the cut-off JSON and the one whose data is a number. Blank remote values count
    // as absent and are not logged.
    EXPECT_EQ(Logged("the remote value is unreadable"), 2);
    // Four rows: the text that is not Base64, the cut one and the two empty files.
    EXPECT_EQ(Logged("record | the saved copy is unreadable"), 4);
}

TEST_F(DataFilesTest, ACopyNeverSavedIsNoDamageButAnEmptyOneIs) {
    Paths::SetAssets(userFolder.Path());
    Files::Write(userFolder.Path() / "data/record.json", Copy("resource", 1));
    EXPECT_EQ(Versioned::LoadLocalData("record").origin, "resource");
    EXPECT_EQ(Logged("unreadable"), 0);
    EXPECT_EQ(Logged("record | no saved copy yet"), 1);

    Files::Write(file, "");
    EXPECT_EQ(Versioned::LoadLocalData("record").origin, "resource");
    EXPECT_EQ(Logged("record | the saved copy is unreadable"), 1);
}

TEST_F(DataFilesTest, TextSurvivesEveryEncodingAndAMarkNamesItsOwn) {
    // The characters take one, two, three and four bytes in UTF-8, and the last needs a surrogate
    // pair in UTF-16.
    const std::string text = "aç€🎈";
    for (const TextEncoding encoding : EnumValues<TextEncoding>()) {
        EXPECT_EQ(EncryptionTool::Decrypt(EncryptionTool::Encrypt(text, encoding), encoding), text);
        // No encoding is passed here: the leading mark tells DecryptString which one to use and is
        // removed from the result.
        EXPECT_EQ(EncryptionTool::DecryptString(ToBase64(EncryptionTool::Encrypt("\uFEFF" + text, encoding))), text);
    }
    // U+1F388 becomes the pair D83C DF88. The s suffix keeps the leading zero byte, at which a
    // plain C string would end.
    EXPECT_EQ(EncodeText("a🎈", TextEncoding::Utf16BigEndian), "\0a\xD8\x3C\xDF\x88"s);
    // Padding turns empty text into one 16-byte block, which is 24 characters of Base64.
    EXPECT_EQ(EncryptionTool::EncryptString("").size(), 24);
    EXPECT_THROW(EncryptionTool::Decrypt("short"), CryptoError);
}

TEST_F(DataFilesTest, BackgroundWorkEndsWithItsResultOrItsError) {
    const auto written = FileUtilAsync::WriteAllTextAsync(file, "kept");
    // A lone 0xFF byte is not valid UTF-8. Both writes name the same file, so "kept" survives in
    // either order only if the refused one leaves the file untouched.
    const auto refused = FileUtilAsync::WriteAllTextAsync(file, "\xff");
    const auto decrypted = EncryptionTool::DecryptAsync(EncryptionTool::Encrypt("plain"));
    ASSERT_TRUE(RunUntil([&] { return written.IsDone() && refused.IsDone() && decrypted.IsDone(); }));
    EXPECT_THROW(refused.Result(), FormatError);
    EXPECT_EQ(Files::Read(file), "kept");
    EXPECT_EQ(decrypted.Result(), "plain");
}

TEST(StoredForms, ListsMapsAndPaths) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector{1, 2}), R"({"UnlockDate":[1,2]})");
    EXPECT_EQ(JsonHelper::FromJson<int>(JsonHelper::ToJson(std::vector{1, 2}, true)), (std::vector{1, 2}));

    // Key 5 appears twice: it keeps its first place but takes the later value, 2. Key 7 has no
    // matching value and is dropped.
    const auto map = FromJson<SerializedDictionary<int, int>>(R"({"keyData":[5,1,5,7],"valueData":[1,3,2]})");
    EXPECT_EQ(ToJson(map), R"({"keyData":[5,1],"valueData":[2,3]})");

    EXPECT_EQ((FilePath("a\\b") / "c\\d").Path(), "a/b/c/d");
    // A right-hand path that starts at the root replaces the left one instead of being appended.
    EXPECT_EQ((FilePath("a/") / FilePath("\\root")).Path(), "/root");
}

}  // namespace

}  // namespace glimmer
