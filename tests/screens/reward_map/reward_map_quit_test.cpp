/*
 * Checks what leaving a reward map level does, both when the player quits and when they stay. The
 * fixture puts a run in the middle of the map, with progress and stars written straight to the
 * manager and the preferences, and opens the quit popup over a level. Each test then takes one way
 * out and reads the same progress and stars back, so a reset and an untouched run can be told
 * apart.
 */
#include "features/reward_map/reward_map_manager.h"
#include "platform/storage/preferences.h"
#include "screens/reward_map/reward_map_popups.h"
#include "tests/popups/level_popups_test.h"

namespace glimmer::ui {
namespace {

using features::RewardMapManager;

class RewardMapQuit : public popups::LevelPopupsTest {
protected:
    /// A reward level three wins into the map, with stars on the levels the run has reached, and its quit popup open.
    void OpenQuitOnLevelFour() {
        Play(easy);
        RewardMapManager::Instance()->OnRewardMap = true;
        RewardMapManager::Instance()->RewardMapData().progress = 3;
        Preferences::SetInt(RewardMapManager::StarsKey(3), 3);
        // Level 10 lies beyond the progress of 3, so the quit test also shows that stars past the
        // current level are cleared.
        Preferences::SetInt(RewardMapManager::StarsKey(10), 2);
        Do("key Escape; until popup QuitRewardMap; until ready");
        ASSERT_NE(PopupManager::Instance->ActivePopup()->Content<RewardMapQuitPopup>(), nullptr);
    }

    static int Progress() { return RewardMapManager::Instance()->RewardMapData().progress; }
};

TEST_F(RewardMapQuit, QuitAndTheBackKeyStartTheMapAgainSpendNoLifeAndLandOnTheRewardMap) {
    for (const char* way : {"tap Quit", "key Escape"}) {
        OpenQuitOnLevelFour();
        EXPECT_TRUE(Sees("You will start again from the first level!")) << way;
        EXPECT_FALSE(Sees("You will lose a life!")) << way;
        // Read with the popup already open, so that the later comparison covers just the way out.
        const int lives = economy::LifeManager::SingleLifeCount();
        Do(way);
        Do("run 1");
        EXPECT_EQ(Progress(), 0) << way;
        for (const int level : {3, 10}) EXPECT_EQ(Preferences::GetInt(RewardMapManager::StarsKey(level)), 0) << way;
        Do("until scene mapReward; until ready 60");
        EXPECT_EQ(economy::LifeManager::SingleLifeCount(), lives) << way;
        EXPECT_EQ(State()["faults"].AsInt(), 0) << way;
    }
}

TEST_F(RewardMapQuit, KeepPlayingAndTheCloseButtonGoBackIntoTheLevelAsItWas) {
    for (const char* way : {"tap KeepPlaying", "tap Close"}) {
        // Sets the whole run up again, since the pass before has closed the popup.
        OpenQuitOnLevelFour();
        Do(way);
        Do("until status Playing 1; until ready");
        EXPECT_EQ(PopupManager::Instance->ActivePopup(), nullptr) << way;
        EXPECT_EQ(State()["scene"].AsString(), "game") << way;
        EXPECT_EQ(Progress(), 3) << way;
        EXPECT_EQ(Preferences::GetInt(RewardMapManager::StarsKey(3)), 3) << way;
    }
}

TEST_F(RewardMapQuit, ThePopupOverItKeepsTheBackKey) {
    OpenQuitOnLevelFour();
    PopupManager::Instance->OpenPopupAdditively(Game::FollowUs());
    Do("until ready; key Escape; until ready");
    // Quitting would have set the progress to 0, so 3 shows that the key did not reach the quit
    // popup below.
    EXPECT_EQ(Progress(), 3) << "the back key closes the popup on top and nothing else";
    EXPECT_NE(PopupManager::Instance->ActivePopup(), Game::FollowUs());
}

}  // namespace
}  // namespace glimmer::ui
