/*
 * Checks the rules of the crown number on the manager itself, without playing, and the two map
 * steps that offer its popup. CacheAndResetCrownNumber stands for the first throw and
 * ControlAndIncreaseCrownNumber for the win; the second has to follow the first, because it raises
 * the number the first put aside. A step reports "completed" once its popup is closed, or
 * "nothing" when it opens none.
 */
#include "features/common/map_links.h"
#include "features/crown/crown_manager.h"
#include "features/crown/crown_steps.h"
#include "features/reward_map/reward_map_manager.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using Crown = FeatureTest;

TEST_F(Crown, TheFirstThrowDropsItAndANewWinRaisesIt) {
    Launch(0);
    // The edges: a win of level 17 raises nothing, 0 counts like 1 and gives 2, 4 stays 4, a win
    // on the reward map gives the 3 back unraised, and 7, beyond the top crown, is kept.
    const struct {
        int openLevel, before;
        bool onRewardMap;
        int after;
    } cases[] = {{17, 1, false, 1}, {18, 0, false, 2}, {18, 1, false, 2}, {30, 2, false, 3},
                 {30, 3, false, 4}, {30, 4, false, 4}, {30, 3, true, 3},  {30, 7, false, 7}};
    for (const auto& win : cases) {
        Reach(win.openLevel - 1);
        RewardMapManager::Instance()->OnRewardMap = win.onRewardMap;
        CrownManager::SetCrownNumber(win.before);
        CrownManager::Instance->CacheAndResetCrownNumber();
        EXPECT_EQ(CrownManager::CrownNumber(), 1);
        CrownManager::Instance->ControlAndIncreaseCrownNumber();
        EXPECT_EQ(CrownManager::CrownNumber(), win.after) << "level " << win.openLevel << ", crown " << win.before;
    }
}

TEST_F(Crown, ALossTakesItAwayButUnlocksNothing) {
    Launch(20);
    CrownManager::ResetCrownNumber();
    EXPECT_FALSE(CrownManager::Instance->ObjectCanOpen());

    CrownManager::SetCrownNumber(4);
    Preferences::SetInt("EagleActive", 5);
    CrownManager::ResetCrownNumber();
    EXPECT_EQ(CrownManager::CrownNumber(), 1);
    // This number outlives the loss, and ObjectCanOpen is true after it although the crown is back
    // at 1.
    EXPECT_EQ(CrownManager::CrownNumberFirstTime(), 5);
    EXPECT_EQ(Preferences::GetInt("EagleActive"), 0);
    EXPECT_TRUE(CrownManager::Instance->ObjectCanOpen());
}

TEST_F(Crown, TheMapStepAlwaysReportsAndShowsTheTopCrownOnce) {
    Launch(18);
    Supply({ui::PopupRole::Crown});
    Visit();
    auto& step = AddStep<CrownSequenceController>();
    MapLinks::isAtEndOfContent = nullptr;

    step.CrownSequenceStart();
    EXPECT_EQ(Reports(), "nothing") << "with no button";
    EXPECT_EQ(CrownManager::CrownNumber(), 1);

    MapLinks::crownButton = NewObject();
    CrownManager::SetCrownNumber(4);
    step.CrownSequenceStart();
    EXPECT_EQ(TopPopup(), "Crown");
    CloseTop();
    EXPECT_EQ(Reports(), "completed");
    step.CrownSequenceStart();
    EXPECT_EQ(Reports(), "nothing") << "the top crown again";

    CrownManager::ResetCrownNumber();
    MapLinks::isAtEndOfContent = [] { return true; };
    step.CrownSequenceStart();
    EXPECT_EQ(Reports(), "nothing") << "with no level left to play";
    MapLinks::isAtEndOfContent = nullptr;
    // Unlike the session step below, this one opens its popup even with the number back at 1.
    step.CrownSequenceStart();
    EXPECT_EQ(TopPopup(), "Crown");
}

TEST_F(Crown, TheSessionStepShowsOnlyARunningStreak) {
    Launch(30);
    Supply({ui::PopupRole::Crown});
    Visit();
    auto& step = AddStep<CrownSessionSequenceController>();
    MapLinks::crownButton = NewObject();

    // 1 means no crown, so 2 is the lowest number that counts as a streak.
    CrownManager::SetCrownNumber(1);
    step.CrownSessionSequenceStart();
    EXPECT_EQ(Reports(), "nothing");
    CrownManager::SetCrownNumber(2);
    step.CrownSessionSequenceStart();
    CloseTop();
    EXPECT_EQ(Reports(), "completed");
}

}  // namespace
}  // namespace glimmer::features
