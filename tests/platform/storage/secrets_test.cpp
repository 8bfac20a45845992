/*
 * Checks the store for logins: values are sealed into a file with owner-only permissions and read
 * back by a later run. A damaged file is set aside and replaced, while one that can't be read is
 * left alone and the run keeps its values in memory. Each test writes through Secrets, changes the
 * file or its permissions, and restarts the runtime so that the file is read again.
 */
#include "platform/storage/secrets.h"

#include <sys/stat.h>

#include "platform/storage/files.h"
#include "tests/support/refusing_disk.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// Adds a restart within one test, since the store would otherwise answer from what it already
// holds in memory.
class SecretsTest : public RuntimeTest {
protected:
    /// What a later run finds: the store reads the file again.
    void Restart() {
        // Destroys the fixture's runtime and builds a new one in the same place, so the fixture's
        // name for it stays valid and its own destructor ends the new one. The order matters: the
        // old runtime has to be gone before its storage is reused.
        runtime.~Runtime();
        new (&runtime) Runtime(clock, {.seed = 1, .repeatable = true});
    }

    static mode_t Permissions(const fs::path& file) {
        struct stat status{};
        EXPECT_EQ(stat(file.c_str(), &status), 0);
        return status.st_mode & 0777;
    }
};

TEST_F(SecretsTest, AValueOutlivesTheRunInAFileOnlyItsOwnerReadsAndNoneCanReadAsText) {
    Secrets::Set("nakama.session", "eyJhbGciOi.token.part");
    Secrets::Set("AppleUserId", "apple");
    Secrets::Remove("AppleUserId");
    Restart();

    EXPECT_EQ(Secrets::Get("nakama.session"), "eyJhbGciOi.token.part");
    // The removal must have reached the file too, not just the memory of the first run.
    EXPECT_EQ(Secrets::Get("AppleUserId"), std::nullopt);
    EXPECT_EQ(Permissions(Secrets::File()), 0600);
    // Neither the file nor the log may show the value in plain text.
    EXPECT_EQ(Files::Read(Secrets::File()).find("token.part"), std::string::npos);
    EXPECT_EQ(Logged("token.part"), 0);
}

TEST_F(SecretsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    Secrets::Set("nakama.session", "token");
    const std::string sealed = Files::Read(Secrets::File());
    // The sealed text differs from run to run: the flipped byte must differ from what stood there.
    std::string flipped = sealed;
    flipped[20] = flipped[20] == 'X' ? 'Y' : 'X';
    // A file one byte short, plain JSON that was never sealed, and a sealed file with one byte
    // changed.
    for (const std::string& damaged :
         {sealed.substr(0, sealed.size() - 1), std::string("{\"nakama.session\":\"x\"}"), flipped}) {
        Files::Write(Secrets::File(), damaged);
        Restart();
        EXPECT_EQ(Secrets::Get("nakama.session"), std::nullopt);
        EXPECT_EQ(Logged("is damaged and is set aside"), 1);
        // Cleared so that the next round can expect exactly one complaint of its own.
        logLines.clear();
        // The store must take new values straight after the damage.
        Secrets::Set("nakama.session", "again");
        EXPECT_EQ(Secrets::Get("nakama.session"), "again");
    }
    EXPECT_TRUE(fs::exists(Secrets::File().string() + ".damaged"));
}

// It may be whole: it is left as it is, and its values come back once it can be read.
TEST_F(SecretsTest, AFileThatCannotBeReadIsLeftAsItIsAndTheRunKeepsItsOwnInMemory) {
    Secrets::Set("nakama.session", "token");
    const std::string sealed = Files::Read(Secrets::File());
    {
        // The restart happens while the file is unreadable; the guard's end makes it readable
        // again for the checks below.
        const Unreadable unreadable(Secrets::File());
        Restart();
        EXPECT_EQ(Secrets::Get("nakama.session"), std::nullopt);
        // Kept for this run alone. Were it written, the token in the sealed file would be lost.
        Secrets::Set("nakama.session", "again");
        EXPECT_EQ(Secrets::Get("nakama.session"), "again");
    }
    EXPECT_EQ(Logged("cannot be read, so this run goes on without the logins kept in it"), 1);
    EXPECT_EQ(Files::Read(Secrets::File()), sealed);
    EXPECT_FALSE(fs::exists(Secrets::File().string() + ".damaged"));
    // The next run finds "token", not "again".
    Restart();
    EXPECT_EQ(Secrets::Get("nakama.session"), "token");
}

TEST_F(SecretsTest, AnOwnerOnlyWriteReplacesAFileThatOthersCouldRead) {
    Files::Write(Secrets::File(), "old");
    // Both the old file and a leftover temporary one are in the way; neither may pass its
    // permissions on to the new file.
    fs::permissions(Secrets::File(), fs::perms::all);
    Files::Write(Secrets::File().string() + ".tmp", "left by a killed write");
    Secrets::Set("nakama.session", "token");
    EXPECT_EQ(Permissions(Secrets::File()), 0600);
}

}  // namespace
}  // namespace glimmer
