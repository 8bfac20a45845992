/*
 * Drives the dated stages of a tester's game, from the map that brings up the manager down to the
 * two JSON files kept under the user data folder. The fixture fixes the clock, so the stages that
 * are open are known in advance. After OpenMap a test changes the manager or its files, then
 * compares its lists, the static stage number, the files and the log. The date and level parsers
 * are checked at the end without a game.
 */
#include "content/unlock/level_unlock_manager.h"

#include "platform/runtime/application.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "tests/content/content_test.h"

namespace glimmer::content {
namespace {

using namespace std::chrono;

/// The shipped stages open at Level1 (long ago), Level21 (a week ago), Level41, Level61 and Level81 (weekly to come).
class DatedUnlock : public ContentTest {
protected:
    // Noon on 5 January 2026 lies between the second stage and the third, so two of the five are
    // open at the start.
    DatedUnlock() { options.now = sys_days(2026y / January / 5) + 12h; }

    /// On the map of a tester who has reached level 10.
    LevelUnlockManager& OpenMap() {
        StartAsTesterAt(10);
        Do("tap Play; until scene Map");
        EXPECT_TRUE(LevelUnlockManager::instance);
        return *LevelUnlockManager::instance;
    }
    static std::filesystem::path Folder() { return Paths::UserData() / "LevelUnlock"; }
    // Returns the isDateOpen values of one stored file, in file order. They are the strings true
    // and false, not JSON booleans, and so compare directly with the manager's own list.
    static std::vector<std::string> StoredOpen(const std::string& file) {
        std::vector<std::string> dates, open, levels;
        for (const Json& stage : Json::Parse(Files::Read(Folder() / file))["UnlockDate"].Items()) {
            open.push_back(stage["isDateOpen"].AsString());
        }
        return open;
    }
};

TEST_F(DatedUnlock, TheMapOpensThePassedStagesAndTheTestersButtonsOpenTheNextAndReset) {
    LevelUnlockManager& unlock = OpenMap();
    const std::vector<std::string> reached{"true", "true", "false", "false", "false"};
    EXPECT_EQ(unlock.unlockIsDateOpen, reached) << "the stage of a week ago is open, the next one not";
    EXPECT_EQ(LevelUnlockManager::stageNumber, 2);
    EXPECT_EQ(StoredOpen("levelUnlockDate.txt"), reached);
    EXPECT_EQ(StoredOpen("levelUnlockUserData.txt"), reached);
    EXPECT_EQ(Preferences::GetInt("OldUserUnlockLevel"), 1);
    EXPECT_NE(Files::Read(Folder() / "levelUnlockDate.txt").find("\n    \"UnlockDate\": ["), std::string::npos)
        << "indented";

    Do("log");
    // The log line holds the numbers from before the step: it reports stage 2, and the third is
    // open afterwards.
    unlock.UpdateStageTest();
    EXPECT_EQ(Logged("unlockLevels.Count: 5currentStage: 2stageNumber: 2"), 1);
    EXPECT_EQ(LevelUnlockManager::stageNumber, 3);
    EXPECT_EQ(StoredOpen("levelUnlockUserData.txt"),
              (std::vector<std::string>{"true", "true", "true", "false", "false"}));
    // The first of these three calls goes from 3 to 4; the other two change nothing, since the
    // fifth stage is left to its date.
    unlock.UpdateStageTest();
    unlock.UpdateStageTest();
    unlock.UpdateStageTest();
    EXPECT_EQ(LevelUnlockManager::stageNumber, 4) << "the last stage is never opened by hand";

    unlock.DeleteDataTest();
    EXPECT_EQ(Logged("LevelUnlock klasörü silindi!"), 1);
    EXPECT_FALSE(Files::Exists(Folder() / "levelUnlockDate.txt"));
    EXPECT_EQ(Preferences::GetString("AppVersion"), "ResetLevelUnlock");
    EXPECT_EQ(Preferences::GetInt("OldUserUnlockLevel"), 0);
    unlock.DeleteDataTest();
    EXPECT_EQ(Logged("LevelUnlock klasörü bulunamadı.Daha önce silinmiş olabilir!"), 1);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(DatedUnlock, PlayersHaveNoDatedStages) {
    // The same level 10 as in OpenMap, but without the tester start: the map then has no manager
    // and no folder is written.
    Do("set lastOpenedLevel int 10; start; until button Play; tap Play; until scene Map");
    EXPECT_TRUE(Scenes::FindAll<LevelUnlockManager>().empty());
    EXPECT_FALSE(Files::Exists(Folder()));
}

TEST_F(DatedUnlock, TheFileOperationsSayWhatTheyCouldNotDo) {
    LevelUnlockManager& unlock = OpenMap();
    Do("log");
    unlock.createFile("Nowhere", "notes", "txt", "a");
    EXPECT_EQ(Logged("Nowhere konumu var olmadığından dosya oluşturulamıyor"), 1);
    unlock.updateFile("Nowhere", "notes", "txt", "a", "replace");
    EXPECT_EQ(Logged("Nowhere konumu var olmadığından dosya güncellenemiyor"), 1);
    EXPECT_FALSE(unlock.readFile("Nowhere", "notes", "txt"));
    EXPECT_EQ(Logged("Nowhere konumu var olmadığından dosya okunamıyor"), 1);

    unlock.createDirectory("Notes");
    unlock.updateFile("Notes", "notes", "txt", "a", "replace");
    EXPECT_EQ(Logged("Notes konumunda notes.txt diye bir dosya yok!"), 1);
    unlock.createFile("Notes", "notes", "txt", "one");
    EXPECT_EQ(Logged("Oluşturuluyor: Notes/notes.txt"), 1);
    // Creating doesn't overwrite: the text stays one, which the append below turns into one+.
    unlock.createFile("Notes", "notes", "txt", "two");
    EXPECT_EQ(Logged("notes.txt dosyası Notes konumunda zaten var!"), 1);
    unlock.updateFile("Notes", "notes", "txt", "+", "append");
    unlock.updateFile("Notes", "notes", "txt", "ignored", "prepend");
    EXPECT_EQ(unlock.readFile("Notes", "notes", "txt"), "one+");
    unlock.updateFile("Notes", "notes", "txt", "new", "replace");
    // Three updates were asked for on the existing file, but the unknown mode prepend is neither
    // applied nor logged, so the count is 2.
    EXPECT_EQ(Logged("Güncelleniyor: Notes/notes.txt"), 2);
    EXPECT_EQ(unlock.readFile("Notes", "notes", "txt"), "new");
}

TEST_F(DatedUnlock, ADamagedStageFileOrDateIsLoggedAndStopsNothingElse) {
    LevelUnlockManager& unlock = OpenMap();
    Files::Write(Folder() / "levelUnlockDate.txt", "{not json");
    // The three lists are parallel by index. The middle date is past but in the wrong form, so its
    // stage stays closed; the third is still to come.
    unlock.unlockDates = {"01/01/2025 12:00:00 AM", "2025-12-29", "01/12/2026 10:00:00 AM"};
    unlock.unlockIsDateOpen = {"true", "false", "false"};
    unlock.unlockLevels = {"Level1", "Level21", "Level41"};
    Do("log");
    unlock.CheckStage();
    EXPECT_EQ(Logged("is not in the stage form"), 1);
    EXPECT_EQ(unlock.unlockIsDateOpen[1], "false");

    // The same version starts on the damaged file: its stages are left out, with a complaint. A first start doesn't
    // record its version, so the shipped list is installed again at the second.
    Preferences::SetString("AppVersion", Application::Version());
    Do("log");
    LevelUnlockManager& again = SceneObject::Create("Again").Add<LevelUnlockManager>();
    Do("run 0.1");
    EXPECT_EQ(Logged("a stage file cannot be read"), 1);
    EXPECT_TRUE(again.unlockLevels.empty());
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

// The month comes before the day, and the hour runs from 1 to 12: 12 AM becomes 0, 12 PM stays 12
// and 10 PM becomes 22. The result is marked as local time.
TEST(StageDates, AreReadOnlyInTheirTwelveHourForm) {
    EXPECT_EQ(LevelUnlockManager::ParseStageDate("01/12/2026 10:05:09 PM"),
              DateTime(2026, 1, 12, 22, 5, 9, DateTimeKind::Local));
    EXPECT_EQ(LevelUnlockManager::ParseStageDate("01/12/2026 12:00:00 AM"),
              DateTime(2026, 1, 12, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(LevelUnlockManager::ParseStageDate("01/12/2026 12:30:00 PM"),
              DateTime(2026, 1, 12, 12, 30, 0, DateTimeKind::Local));
    // Refused in turn: another order, month 13, hour 0, no AM or PM, a day that February lacks,
    // and a leading space.
    for (const char* bad : {"2026-01-12", "13/12/2026 10:00:00 AM", "01/12/2026 00:00:00 AM", "01/12/2026 10:00:00",
                            "02/30/2026 10:00:00 AM", " 01/12/2026 10:00:00 AM"}) {
        EXPECT_FALSE(LevelUnlockManager::ParseStageDate(bad)) << bad;
    }
    // Without the Level prefix the number is 0, not an error.
    EXPECT_EQ(LevelUnlockManager::LevelNumber("Level81"), 81);
    EXPECT_EQ(LevelUnlockManager::LevelNumber("Stage81"), 0);
}

}  // namespace
}  // namespace glimmer::content
