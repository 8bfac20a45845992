/*
 * Taps through the panel on the menu and on the map, then reads the outcome from the game's state,
 * its static counters and its stored data. Both tests unlock the panel before they look for
 * anything on it, and both end by requiring that no fault was counted on the way.
 */
#include "content/unlock/level_unlock_manager.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "qa/panel/panel_pages.h"
#include "tests/qa/panel_test.h"

namespace glimmer::qa {
namespace {

class TesterPages : public PanelTest {};

TEST_F(TesterPages, EachTesterOpensFromItsPageOfThePanel) {
    StartOnMenu();
    Unlock();
    // One role name serves twice: as the popup's name and, with Open in front, as its button's, so
    // SessionTest is opened by OpenSessionTest.
    const std::vector<std::pair<PanelPage, std::string>> testers{
        {PanelPage::Game, "SessionTest"},
        {PanelPage::Reward, "RewardMapTest"},
        {PanelPage::PiggyBank, "PiggyTest"},
        {PanelPage::EndlessTreasure, "EndlessTreasureTest"},
        {PanelPage::CrownTest, "CrownTest"},
        {PanelPage::DailyEvent, "DailyEventTest"},
        {PanelPage::Segmentation, "SegmentationTest"},
        {PanelPage::IAPTest, "IAPTest"},
        {PanelPage::AdsInterstitial, "InterstitialAdsTest"},
    };
    for (const auto& [page, role] : testers) {
        Do(fmt::format("tap {}; run 0.3; tap Open{}; until popup {} 3", SectionButtonName(page), role, role));
        const Json popups = State()["popups"];
        // With fewer than two popups the index of the last but one would fall below zero, so the
        // test stops here.
        ASSERT_GE(popups.Size(), 2) << role;
        EXPECT_EQ(popups[popups.Size() - 1].AsString(), role);
        EXPECT_EQ(popups[popups.Size() - 2].AsString(), "TestPanel") << "over the panel, which stays";
        // Escape has to close the tester alone, since the next turn taps a section button without
        // opening the panel again.
        Do("run 1; key Escape; run 1");
        EXPECT_EQ(State()["popups"][State()["popups"].Size() - 1].AsString(), "TestPanel") << role;
    }
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(TesterPages, TheMapPagesStageButtonsOpenTheNextDatedStageAndResetThem) {
    StartOnMenu();
    Unlock();
    Do("key Escape; run 1; tap Play; until scene Map; run 1; until ready 60");
    ASSERT_TRUE(content::LevelUnlockManager::instance) << "a tester's map holds the dated unlock";
    const int stage = content::LevelUnlockManager::stageNumber;
    Do("tap ShowQuorbelTest; run 1; tap MapGeneric; run 0.3; tap OpenNextStage; run 0.3");
    EXPECT_EQ(content::LevelUnlockManager::stageNumber, stage + 1);
    Do("tap ResetLevelUnlock; run 0.3");
    EXPECT_FALSE(Files::Exists(Paths::UserData() / "LevelUnlock"));
    EXPECT_EQ(Preferences::GetInt("OldUserUnlockLevel"), 0);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
}  // namespace glimmer::qa
