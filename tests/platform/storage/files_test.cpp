/*
 * Checks that files survive failures: writes are made to fail at a chosen step through injected
 * faults, and the tests then compare what Files reads with what lies on the disk. Saves that were
 * refused are kept and retried while the runtime is pumped. The rest covers setting files aside,
 * the bounds of resource names and the lock on the user's storage.
 */
#include "platform/storage/files.h"

#include <cerrno>

#include "platform/runtime/enum.h"
#include "platform/storage/paths.h"
#include "platform/storage/user_storage.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;
using WriteStep = Files::WriteStep;

class FilesTest : public RuntimeTest {
protected:
    // The hook is asked at each step of a write: an errno value makes that step fail, 0 lets it
    // pass.
    static void FailAt(WriteStep failing) {
        Files::InjectFaults([failing](WriteStep step) { return step == failing ? ENOSPC : 0; });
    }

    const fs::path file = userFolder.Path() / "saves" / "wallet";
};

TEST_F(FilesTest, AWriteFailedAtAnyStepLeavesTheOldFileOrTheNewAndNothingElse) {
    for (const WriteStep step : EnumValues<WriteStep>()) {
        SCOPED_TRACE(EnumName(step));
        // The fault of the round before would otherwise stop the write of the old text.
        Files::InjectFaults({});
        Files::Write(file, "old");
        FailAt(step);
        EXPECT_THROW(Files::Write(file, "the new"), FileError);
        // By the time the folder is synced the new file already stands under its name, so that
        // failure alone leaves the new text.
        EXPECT_EQ(Files::Read(file), step == WriteStep::SyncFolder ? "the new" : "old");
        // One entry means that no temporary file stays behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
    }
}

TEST_F(FilesTest, ARefusedSaveIsLoggedOnceStaysReadableAndLandsLater) {
    const UserStorage storage;
    Files::Write(file, "1");
    FailAt(WriteStep::Write);
    EXPECT_FALSE(Files::Save(file, "22"));
    EXPECT_FALSE(Files::Save(file, "333"));
    RunFor(5);
    // Read answers with the latest refused text, while the file itself still has the one byte of
    // "1". Repeated refusals are logged once.
    EXPECT_EQ(Files::Read(file), "333");
    EXPECT_EQ(fs::file_size(file), 1);
    EXPECT_EQ(Logged("No space left"), 1);

    Files::InjectFaults({});
    RunFor(3);
    EXPECT_EQ(fs::file_size(file), 3);
}

TEST_F(FilesTest, ARetryNeverUndoesALaterWriteOrDelete) {
    const fs::path deleted = userFolder.Path() / "deleted";
    FailAt(WriteStep::Open);
    Files::Save(file, "stale");
    Files::Save(deleted, "stale");
    Files::InjectFaults({});
    // A later write or delete must drop the waiting save for that path, or RetrySaves would bring
    // "stale" back.
    Files::Write(file, "fresh");
    EXPECT_TRUE(Files::Delete(deleted));
    EXPECT_TRUE(Files::RetrySaves());
    EXPECT_EQ(Files::Read(file), "fresh");
    EXPECT_FALSE(Files::Exists(deleted));
}

TEST_F(FilesTest, SettingAsideNeverOverwrites) {
    Files::Write(file, "first");
    const fs::path first = Files::SetAside(file);
    Files::Write(file, "second");
    EXPECT_EQ(Files::Read(Files::SetAside(file)), "second");
    EXPECT_EQ(Files::Read(first), "first");
}

TEST_F(FilesTest, ResourceNamesStayInsideTheAssets) {
    Paths::SetAssets(userFolder.Path() / "assets");
    // The assets folder doesn't exist yet; the write below creates it.
    EXPECT_THROW(Paths::RequireAssets(), FileError);
    Files::Write(file, "private");
    // The byte order mark must be gone from the loaded text.
    Files::Write(Paths::Assets() / "data/prices.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(Resources::LoadText("prices"), "{}");
    // An absolute path, a path that climbs out, and a folder instead of a file.
    for (const std::string& name : {file.string(), std::string("../saves/wallet"), std::string("data")}) {
        EXPECT_THROW(Resources::LoadText(name), FileError) << name;
    }
}

TEST_F(FilesTest, ASecondCopyIsRefusedUntilTheFirstEnds) {
    {
        const UserStorage first;
        EXPECT_THROW(UserStorage(), FileError);
    }
    EXPECT_NO_THROW(UserStorage());
}

}  // namespace
}  // namespace glimmer
