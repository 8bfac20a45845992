/*
 * Shows that a file held by the Immutable fixture can be read but not opened for writing, cut
 * short, removed, renamed, replaced or given another mode or owner, while a file beside it can
 * still be written. The one test notes the state of the folder and the file, tries each change
 * while the guard lives, and compares owner and mode once its scope has closed. Where the machine
 * can't make a file immutable it skips, unless it runs as root.
 */
#include "tests/support/refusing_disk.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/files.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// The damaged-files journey trusts this fixture to refuse as the flag would, whichever way the machine lets it: were
// it to refuse nothing, every immutable case there would pass without showing anything.
TEST(ImmutableFile, MayBeReadAndHaveFilesBesideItButNotBeChangedReplacedOrRemovedUntilItEnds) {
    const TempFolder folder;
    const fs::path file = folder.Path() / "kept";
    const fs::path beside = folder.Path() / "beside";
    Files::Write(file, "as it was");
    // Taken before the guard exists, so the comparison after its scope catches an owner or mode
    // that the guard leaves changed.
    struct stat folderBefore{};
    struct stat fileBefore{};
    ASSERT_EQ(stat(folder.Path().c_str(), &folderBefore), 0);
    ASSERT_EQ(stat(file.c_str(), &fileBefore), 0);
    {
        const Immutable immutable(file);
        if (!immutable.IsMade()) {
            // Effective user 0 fails here instead of skipping, so a run as root can't pass without
            // having tried the refusals.
            ASSERT_NE(geteuid(), 0u) << "root could not make a file immutable: " << immutable.WhyNot();
            GTEST_SKIP() << "a file can't be made immutable here (" << immutable.WhyNot() << ")";
        }

        EXPECT_EQ(Files::Read(file), "as it was");
        EXPECT_THROW(Files::Write(file, "changed"), FileError);
        EXPECT_LT(open(file.c_str(), O_WRONLY | O_CLOEXEC), 0);
        EXPECT_LT(truncate(file.c_str(), 0), 0);
        EXPECT_NE(unlink(file.c_str()), 0);
        EXPECT_NE(rename(file.c_str(), (folder.Path() / "moved").c_str()), 0);
        EXPECT_NE(chmod(file.c_str(), 0600), 0);
        // Asks for the ids the process already has, which the owner of a file may normally do, so
        // a failure comes from the guard and not from missing rights.
        EXPECT_NE(chown(file.c_str(), getuid(), getgid()), 0);
        Files::Write(beside, "one");
        Files::Write(beside, "two");
        // A rename onto the file would replace it without ever opening it, so this needs a check
        // apart from the writes.
        EXPECT_NE(rename(beside.c_str(), file.c_str()), 0);
        EXPECT_EQ(Files::Read(file), "as it was");
        EXPECT_EQ(Files::Read(beside), "two");
    }
    for (const auto& [path, before] : {std::pair{folder.Path(), folderBefore}, std::pair{file, fileBefore}}) {
        struct stat after{};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, before.st_uid) << path;
        EXPECT_EQ(after.st_mode, before.st_mode) << path;
    }
    Files::Write(file, "changed");
    EXPECT_EQ(Files::Read(file), "changed");
    EXPECT_TRUE(fs::remove(file));
}

}  // namespace
}  // namespace glimmer
