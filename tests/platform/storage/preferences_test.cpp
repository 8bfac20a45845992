/*
 * Runs the preference store through restarts, kills, damage, unreadable files and disks that
 * refuse writes. Changes are made in memory and reach the database when a frame ends, on Commit or
 * at Close; a backup beside it takes over when the database can't be used. The store is static, so
 * the tests move it through Open and Close by hand, and a forked child plays the game that gets
 * killed.
 */
#include "platform/storage/preferences.h"

#include <csignal>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/device_identity.h"
#include "platform/storage/files.h"
#include "tests/support/refusing_disk.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// Starts each test with an open store in which coins is 100, in the database and in the backup
// alike. Tests that damage or block the files count on that 100 to tell where a value came from.
class PreferencesTest : public RuntimeTest {
protected:
    PreferencesTest() {
        fs::permissions(userFolder.Path(), fs::perms(0755));
        Preferences::Open(folder);
        Preferences::SetInt("coins", 100);
        // A second start on a cleanly closed store, so that a backup with the 100 exists before
        // the test begins.
        Restart();
    }
    ~PreferencesTest() override { Preferences::Close(); }

    void Restart() {
        Preferences::Close();
        Preferences::Open(folder);
    }

    /// Leaves the store closed, with its files as a killed game leaves them.
    void PlayAndGetKilled(const std::function<void()>& play) {
        // Closed before the fork, so that parent and child don't share an open database.
        Preferences::Close();
        // The parent waits for the child to die and returns with the store closed; the child goes
        // on below.
        if (const pid_t child = fork(); child != 0) {
            waitpid(child, nullptr, 0);
            return;
        }
        Faults::Contain("the killed game", [&] {
            Preferences::Open(folder);
            play();
        });
        // SIGKILL runs no destructors or exit handlers, so the store isn't closed and its
        // write-ahead log stays on the disk. It also keeps the child from returning into the test.
        raise(SIGKILL);
    }

    /// Expects `coins` on a disk that takes nothing, and a change to reach it once it does.
    template <class Trouble>
    void PlayThrough(int coins, Trouble startTrouble) {
        {
            // The disk refuses writes for as long as this lives. The store is opened inside that
            // time, so even the start has to cope.
            const auto trouble = startTrouble();
            Preferences::Open(folder);
            EXPECT_EQ(Preferences::GetInt("coins"), coins);
            Preferences::SetInt("coins", coins + 1);
            // Time for retries, which must fail as long as the trouble lasts; Commit then reports
            // the same.
            RunFor(5);
            EXPECT_FALSE(Preferences::Commit());
        }
        // The trouble is over, so the waiting change must land without another call from the game.
        // Every complaint in the log needs its matching all-clear.
        RunFor(3);
        EXPECT_EQ(Logged("will try again"), Logged("Saved again"));
        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), coins + 1);
        EXPECT_EQ(Logged("damaged"), 0);
    }

    // Goes through the trouble twice: from a cleanly closed store with 100, then from one whose
    // killed run left 200 in the log. The trouble is passed as a function because each round needs
    // a new one. The two complaints expected at the end are one for each round, however many
    // retries were refused.
    template <class Trouble>
    void StartThrough(Trouble startTrouble) {
        Preferences::Close();
        PlayThrough(100, startTrouble);
        PlayAndGetKilled([&] {
            Preferences::SetInt("coins", 200);
            Step();
        });
        PlayThrough(200, startTrouble);
        EXPECT_EQ(Logged("will try again"), 2);
    }

    // A space, ?, # and %41 have a meaning in URIs: if the path were used in one unescaped, it
    // would be cut short or %41 read as A.
    const fs::path folder = userFolder.Path() / "odd name?#%41";
    const fs::path database = folder / "preferences.db";
};

TEST_F(PreferencesTest, ValuesKeepTheirTypesAcrossARestart) {
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 26 characters, the zero and two bytes of é make 29.
    const std::string awkward("'; DROP TABLE preferences;\0é", 29);
    Preferences::SetString(awkward, awkward);
    Preferences::SetString("digits", "12");
    Preferences::SetString("empty", "");
    // A whole number stored as a float must not come back as an int.
    Preferences::SetFloat("whole", 2);
    Preferences::DeleteKey("coins");
    Restart();
    EXPECT_EQ(Preferences::GetString(awkward), awkward);
    EXPECT_EQ(Preferences::Get("digits"), PreferenceValue("12"));
    EXPECT_EQ(Preferences::Get("empty"), PreferenceValue(""));
    EXPECT_EQ(Preferences::Get("whole"), PreferenceValue(2.f));
    // Text isn't converted, even if it is all digits: the caller's default comes back.
    EXPECT_EQ(Preferences::GetInt("digits", -1), -1);
    EXPECT_FALSE(Preferences::HasKey("coins"));
}

TEST_F(PreferencesTest, AKilledGameHoldsWholeFramesOnly) {
    PlayAndGetKilled([&] {
        Preferences::SetInt("coins", 50);
        Preferences::SetInt("bombs", 1);
        // The end of the frame writes both changes together. What follows belongs to a frame that
        // doesn't end, and Save doesn't write it early, so 50 is found and not 0.
        Step();
        Preferences::SetInt("coins", 0);
        Preferences::Save();
    });
    Preferences::Open(folder);
    EXPECT_EQ(Preferences::GetInt("coins"), 50);
    EXPECT_EQ(Preferences::GetInt("bombs"), 1);
}

// The store holds the device's id, which signs in as the player: in a folder that others may look into, as one made
// before the game was, its files are still the owner's alone.
TEST_F(PreferencesTest, TheStoresFilesAreTheOwnersAloneInAFolderOthersMayRead) {
    // With this mask new files would be readable by others, so 0600 has to come from the store
    // itself. The old mask returns at the end of the test, as it applies to the whole process.
    struct Mask {
        mode_t before = umask(022);
        ~Mask() { umask(before); }
    } mask;
    Preferences::Close();
    fs::remove_all(folder);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
    // The text names the stage in messages and also decides whether a backup is expected. A failed
    // ASSERT leaves the lambda, not the test.
    const auto expectOwnerOnly = [&](std::string_view when) {
        std::vector<std::string> names{"preferences.db", "preferences.db-wal", "preferences.db-shm"};
        // The backup is made from the file found at a start.
        if (when != "when made") names.emplace_back("preferences.backup.db");
        for (const std::string& name : names) {
            struct stat status{};
            ASSERT_EQ(stat((folder / name).c_str(), &status), 0) << name << " " << when;
            EXPECT_EQ(status.st_mode & 0777, 0600u) << name << " " << when;
        }
    };
    // The first round makes the files, the second finds them.
    for (const int start : {1, 2}) {
        Preferences::Open(folder);
        Preferences::SetInt("coins", start);
        ASSERT_TRUE(Preferences::Commit());
        expectOwnerOnly(start == 1 ? "when made" : "after a restart");
        Preferences::Close();
    }

    // A killed older version left them, its log too, readable by all.
    PlayAndGetKilled([&] {
        Preferences::SetInt("coins", 3);
        Step();
    });
    // The kill must have left a log, or the case below would test nothing.
    ASSERT_TRUE(Files::Exists(folder / "preferences.db-wal"));
    for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), fs::perms(0644));
    Preferences::Open(folder);
    EXPECT_EQ(Preferences::GetInt("coins"), 3);
    Preferences::SetInt("coins", 4);
    ASSERT_TRUE(Preferences::Commit());
    expectOwnerOnly("once an older version's");
}

TEST_F(PreferencesTest, ADamagedDatabaseIsSetAsideAndTheBackupUsed) {
    Preferences::Close();
    // Read while the store is closed, so the file is complete without its log.
    const std::string sound = Files::Read(database);
    const size_t half = sound.size() / 2;
    // An empty file, foreign text, a file cut in half, and one of full length whose second half is
    // overwritten.
    const std::string damages[] = {"", "no database", sound.substr(0, half),
                                   sound.substr(0, half) + std::string(half, '\x55')};
    for (const std::string& damaged : damages) {
        Files::Write(database, damaged);
        Preferences::Open(folder);
        EXPECT_EQ(Preferences::GetInt("coins"), 100);
        // The damaged bytes are kept as found. The copy is deleted after the check, so that each
        // round proves its own.
        EXPECT_EQ(Files::Read(folder / "preferences.db.damaged"), damaged);
        Preferences::Close();
        Files::Delete(folder / "preferences.db.damaged");
    }
    // Once more without damage: the store rebuilt from the backup must be sound, so the count of
    // complaints stays at four.
    Preferences::Open(folder);
    EXPECT_EQ(Preferences::GetInt("coins"), 100);
    EXPECT_EQ(Logged("is damaged"), std::ssize(damages));
}

// A backup from the start of the run would lose all that the run gained: it is taken anew when asked, as after a
// purchase, and at a clean close, and a run that goes on from it knows when it was taken.
TEST_F(PreferencesTest, TheBackupIsTakenWhenAskedAndAtCloseAndARunKnowsItWentOnFromIt) {
    EXPECT_EQ(Preferences::RestoredFromBackup(), std::nullopt);
    const auto damageAndOpen = [&] {
        Files::Write(database, "no database");
        // The log goes as well, so that the values can come from nowhere but the backup.
        Files::Delete(folder / "preferences.db-wal");
        Preferences::Open(folder);
    };
    PlayAndGetKilled([&] {
        Preferences::SetInt("coins", 350);
        // Asked for in the same frame that sets 350, and must include it. The 300 is written to
        // the database afterwards but not to the backup, so 350 is what the damaged store falls
        // back to.
        Preferences::BackUp();
        Step();
        Preferences::SetInt("coins", 300);
        Step();
    });
    damageAndOpen();
    EXPECT_EQ(Preferences::GetInt("coins"), 350);
    EXPECT_TRUE(Preferences::RestoredFromBackup());

    // The mark belongs to the run that was restored; an ordinary start clears it.
    Restart();
    EXPECT_EQ(Preferences::RestoredFromBackup(), std::nullopt);
    Preferences::SetInt("coins", 120);
    // No backup is asked for here: the close alone must put 120 into it.
    Preferences::Close();
    damageAndOpen();
    EXPECT_EQ(Preferences::GetInt("coins"), 120);
    EXPECT_TRUE(Preferences::RestoredFromBackup());
}

TEST_F(PreferencesTest, WithTheBackupDamagedTooBothAreKeptAndPlayStartsAfresh) {
    Preferences::Close();
    Files::Write(database, "no database");
    Files::Write(folder / "preferences.backup.db", "no backup");
    Preferences::Open(folder);
    // Nothing could be restored, not even the fixture's 100, yet the new store must save as usual.
    EXPECT_TRUE(Preferences::Keys().empty());
    Preferences::SetInt("coins", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 1);
    EXPECT_EQ(Files::Read(folder / "preferences.db.damaged"), "no database");
    EXPECT_EQ(Files::Read(folder / "preferences.backup.db.damaged"), "no backup");
}

TEST_F(PreferencesTest, AStoreThatCannotBeReadIsLeftAsItIsAndPlayGoesOnFromTheBackup) {
    // What the backup holds at the start of a round. In the first, the killed run leaves 101 in
    // the log over a backup of 100: while the files can't be read the game sees 100, and
    // afterwards 101, which the next round starts from.
    int coins = 100;
    for (const char* part : {"preferences.db", "preferences.db-wal"}) {
        for (const bool isFolder : {false, true}) {
            // The backup holds what the killed run began with, and its log what it did.
            PlayAndGetKilled([&] {
                Preferences::SetInt("coins", coins + 1);
                Step();
            });
            const fs::path file = folder / part, aside = folder / "kept by the test";
            ASSERT_TRUE(fs::exists(file)) << part;
            const std::string bytes = Files::Read(file);
            {
                // Optional because one of the two cases needs it. It ends with the block, before
                // the file is read again below.
                std::optional<Unreadable> unreadable;
                if (isFolder) {
                    // A folder under the file's name is the other way to make it unreadable; the
                    // real file waits beside it.
                    fs::rename(file, aside);
                    fs::create_directory(file);
                } else {
                    unreadable.emplace(file);
                }
                Preferences::Open(folder);
                // The database is named even when its log is the part that can't be read.
                EXPECT_EQ(Preferences::UnreadableSave(), database) << part;
                EXPECT_EQ(Preferences::GetInt("coins"), coins) << part;
                // This change must be lost: writing it would overwrite a store that may be whole.
                Preferences::SetInt("coins", 0);
                RunFor(3);
                // Closed while the file is still blocked, so that the close is tested for leaving
                // it alone too.
                Preferences::Close();
                if (isFolder) {
                    EXPECT_TRUE(fs::is_empty(file)) << part;
                    fs::remove(file);
                    fs::rename(aside, file);
                }
            }
            EXPECT_EQ(Files::Read(file), bytes) << part << " was written over";
            Preferences::Open(folder);
            EXPECT_EQ(Preferences::UnreadableSave(), std::nullopt);
            EXPECT_EQ(Preferences::GetInt("coins"), ++coins) << part;
        }
    }
    // Two files, each blocked in two ways, make four runs.
    EXPECT_EQ(Logged("nothing is saved in this run"), 4);
}

TEST_F(PreferencesTest, ADiskThatFillsInPlayKeepsTheOldDataWhole) {
    Preferences::SetInt("coins", 70);
    Step();
    {
        const FullDisk full;
        Preferences::SetInt("coins", 0);
        Preferences::SetInt("bombs", 1);
        // The close can't write the last frame, so both of its changes are lost together and the
        // 70 from the frame before remains.
        Preferences::Close();
    }
    Preferences::Open(folder);
    EXPECT_EQ(Preferences::GetInt("coins"), 70);
    EXPECT_FALSE(Preferences::HasKey("bombs"));
    EXPECT_EQ(Logged("the disk did not take"), 1);
}

TEST_F(PreferencesTest, PlayStartsOnAFullDiskAndIsSavedLater) {
    // Returns a new guard at each call, as the trouble has to start and end twice.
    StartThrough([] { return FullDisk(); });
}

TEST_F(PreferencesTest, PlayStartsOnAReadOnlyDiskAndIsSavedLater) {
    StartThrough([&] { return ReadOnlyFolder(folder); });
}

// The device's id signs in as the player, so it is the owner's alone: nothing that other users of the computer can read
// makes it again once the preferences are gone.
TEST_F(PreferencesTest, TheDeviceIdIsDrawnOnceAndKeptWithThePreferences) {
    const std::string id = DeviceIdentity::UniqueIdentifier();
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{40}"));
    Restart();
    EXPECT_EQ(DeviceIdentity::UniqueIdentifier(), id);
    Preferences::DeleteAll();
    // The id goes with the other preferences, and the next request draws a new one.
    EXPECT_NE(DeviceIdentity::UniqueIdentifier(), id);
}

}  // namespace
}  // namespace glimmer
