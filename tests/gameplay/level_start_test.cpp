/*
 * Checks what starting a level writes down and what happens when it can't start. The first test
 * plays two levels in a row and reads the stored revision, state and attempts. The second loads
 * bad level texts and follows the player back to the map.
 */
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

using LevelStartTest = LevelTest;

TEST_F(LevelStartTest, StoresTheRevisionAndCountsAttempts) {
    Play({.rows = {"b"}, .moves = 9, .extraLines = "REVISION 3\n"});
    EXPECT_EQ(StaticPlayerPref::OpenLevelRevisionNumber(), 3);
    EXPECT_EQ(State()["moves"].AsInt(), 9);
    EXPECT_EQ(State()["level"].AsInt(), levelNumber);
    Play({.rows = {"b"}});
    // Without a revision line the number is 1; the 3 from the level before doesn't linger.
    EXPECT_EQ(StaticPlayerPref::OpenLevelRevisionNumber(), 1);
    EXPECT_EQ(GameplayDataManager::PlayAttempt, 2);
}

TEST_F(LevelStartTest, AnUnplayableLevelSendsThePlayerBackAtNoCost) {
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "can't be played: its file is missing"},
        {"MODE 0\nSIZE 11/9\nLIMIT 0/5\n", "can't be played: only 0 of 99 cells"},
    };
    for (const auto& [text, reason] : cases) {
        Load(text);
        // The press while the message is up must not count as the first input. 11 columns by 9
        // rows give the 99 cells in the second reason.
        Do("run 1; until text \"This level could not be loaded. No life was spent.\"; press 270 300; release");
        EXPECT_EQ(Logged(reason), 1);
        EXPECT_EQ(Status(), GameStatus::Paused);
        EXPECT_FALSE(GameplayDataManager::Instance->FirstInput);
        Do("until ready; tap OK; until scene Map; run 3");
    }
}

}  // namespace
}  // namespace glimmer::gameplay
