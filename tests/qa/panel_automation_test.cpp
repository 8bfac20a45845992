/*
 * Plays the game through the QA panel's buttons and checks stored preferences, time scale, scene
 * and reward map data. The fixture builds each start state in layers: OnWorldMap seeds
 * preferences, starts the game, unlocks the panel and reaches the map, and OnRewardMap goes on
 * from there. Panel then opens one page, which needs that unlock and a screen with no popup in the
 * way. The tests tap a button and wait for the game to show the result.
 */
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/time.h"
#include "platform/storage/preferences.h"
#include "tests/qa/panel_test.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::qa {
namespace {

/// A tester with a reward map open for three days.
class AutomationTest : public PanelTest {
protected:
    static int Automated() { return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::automatedTest); }
    static features::RewardMapModel& RewardMap() { return features::RewardMapManager::Instance()->RewardMapData(); }

    void OnWorldMap() {
        // These preferences go in before StartOnMenu issues its start command, so the game comes
        // up with the reward map and tutorials already in this state.
        Do("set RewardMapIndex int 1; set RewardMapProgress int 0; set RewardMapExpireTime text 1767787200");
        Do("set IsRewardMapTutorialShown int 1; set ShopRewardsTutorialShown int 1");
        StartOnMenu(45);
        Unlock();
        // Unlock leaves the panel open over the menu, so the first Close clears it before Play is
        // tapped. The second wait covers anything that begins after the map is first ready.
        Do("tap Close; run 1; tap Play; until scene Map; until ready 60; run 2; until ready 60");
        CloseMapPopups();
    }

    /// What the map shows by itself on arrival.
    void CloseMapPopups() {
        // Try lets a popup without a Close button fall through to Continue. Six rounds at most
        // keep a popup that won't go from looping forever.
        for (int popup = 0; popup < 6 && State()["popups"].Size() > 0; ++popup) {
            if (!Try("tap Close")["ok"].AsBool()) Try("tap Continue");
            Do("run 1; until ready 60");
        }
    }

    void OnRewardMap() {
        OnWorldMap();
        Do("tap OpenRewardMap; until popup RewardPopup; until ready; tap Play");
        // Arriving opens a level's MenuPlay popup by itself, so it is awaited and closed to leave
        // the map bare for the panel.
        Do("until scene mapReward 30; until popup MenuPlay; until ready 60; run 1; tap Close; run 1");
    }

    void Panel(std::string_view page) { Do("tap ShowQuorbelTest; run 1; tap " + std::string(page) + "; run 0.3"); }
};

TEST_F(AutomationTest, OnTheWorldMapThePlayThroughOnlyTurnsTheAdsOff) {
    OnWorldMap();
    Panel("MapGeneric");
    // Checked beforehand so that the later expectation proves the tap changed it.
    ASSERT_FALSE(Screen::NeverSleeps());
    // The pointer moves onto the page first so that the wheel scrolls it down to the button.
    Do("move 270 800; wheel -10; run 0.5; tap StartAutomatedTest; run 3");
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive());
    EXPECT_TRUE(Screen::NeverSleeps()) << "the screen stays awake";
    EXPECT_EQ(Automated(), 0);
    EXPECT_EQ(State()["scene"].AsString(), "Map");
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(AutomationTest, OnTheRewardMapThePlayThroughWinsALevelByItselfAndStopsWhenAsked) {
    OnRewardMap();
    const int progress = RewardMap().progress;
    Panel("MapGeneric");
    Do("move 270 800; wheel -10; run 0.5; tap StartAutomatedTest; run 1");
    EXPECT_EQ(Automated(), 1);
    EXPECT_EQ(Time::Scale(), 5);
    // The level after the world map's last is no level of the reward map's, so the tester taps one.
    EXPECT_EQ(State()["popups"].Size(), 0);
    // After this Play the test only waits: the moves that win the level come from the automation.
    Do("tap Level1; until popup MenuPlay; until ready 60; run 1; tap Play; until scene game 30");
    Do("until scene mapReward 120");
    EXPECT_GT(RewardMap().progress, progress) << "the level was won";
    EXPECT_EQ(State()["faults"].AsInt(), 0);

    Do("until ready 60; run 1");
    if (State()["popups"].Size() > 0) Do("tap Close; run 1");
    Panel("MapGeneric");
    Do("move 270 800; wheel -10; run 0.5; tap ResetAutomatedTest; run 0.5");
    EXPECT_EQ(Automated(), 0);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(StaticPlayerPref::RemoveAdsActive());
}

TEST_F(AutomationTest, TheRewardRunReplaysTheLevelUntilItsIndexReachesTheLast) {
    OnRewardMap();
    Panel("MapGeneric");
    Do("move 270 800; wheel -10; run 0.5; tap StartAutomatedTest; run 1");
    Panel("RewardGeneric");
    Do("tap StartRewardAutomation; until scene game 30");
    EXPECT_EQ(Preferences::GetInt(TestManager::RewardAutomationKey), 1);
    std::vector<int> indexes;
    // A frame here is one run of 0.5, so the limit of 4000 allows 2000 of run time before the test
    // gives up.
    for (int frames = 0; Preferences::GetInt(TestManager::RewardAutomationKey) == 1; ++frames) {
        ASSERT_LT(frames, 4000) << "the run did not end; indexes " << ::testing::PrintToString(indexes);
        Do("run 0.5");
        // Only changes are kept: readings 3, 3, 4, 4 are stored as 3, 4. The reading follows the
        // run, so the pass that ends the loop also records the index as it was set back.
        if (indexes.empty() || indexes.back() != RewardMap().rewardIndex) indexes.push_back(RewardMap().rewardIndex);
    }
    EXPECT_EQ(indexes.back(), 1) << "set back once it reached 91";
    EXPECT_NE(std::ranges::find(indexes, 88), indexes.end()) << ::testing::PrintToString(indexes);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

class GamePageTest : public AutomationTest, public testing::WithParamInterface<bool> {};

TEST_P(GamePageTest, WinsOrLosesTheLevelOnce) {
    const bool win = GetParam();
    OnWorldMap();
    Do("tap Level46; until popup MenuPlay; until ready 60; tap Play; until scene game 30; until ready 60");
    Panel("GameGeneric");
    // The second tap comes 0.2 later, while the level is already ending, and must neither end it
    // again nor raise a fault.
    Do(win ? "tap GameWin; run 0.2; tap GameWin" : "tap GameOver; run 0.2; tap GameOver");
    Do("run 0.5; tap Close; run 1");
    EXPECT_EQ(State()["status"].AsString(), win ? "Win" : "Lose");
    if (!win) EXPECT_EQ(State()["moves"].AsInt(), 0);
    Do("until ready 60");
    EXPECT_NE(State()["popups"].Size(), 0) << "the level's end is shown";
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}
INSTANTIATE_TEST_SUITE_P(WinAndLoss, GamePageTest, testing::Bool());

}  // namespace
}  // namespace glimmer::qa
