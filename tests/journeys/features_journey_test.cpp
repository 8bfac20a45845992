#include "content/levels/level_system_finder.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/crown/crown_manager.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using FeaturesJourney = FeatureTest;

TEST_F(FeaturesJourney, AFirstWinFeedsTheCrownThePassAndTheDailyEvent) {
    UseLevel(36, "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n");
    Serve("dailyEventData", R"({"events": [{"eventTypeString": "redColor", "startDateString": "2026-01-01",
                                            "eventDurationDays": 7, "eventSteps": [{"targetAmount": 100}]}]})");
    Do("set crownNumber int 2");
    Launch(35);
    Do("until button Play");
    content::LevelSystemFinder::LoadDataFromLocal();
    ui::SceneController::Instance->GotoGame();
    Do("until scene game; until ready; shoot 0");
    EXPECT_EQ(CrownManager::CrownNumber(), 1);

    Do("until status Win; run 15");
    EXPECT_EQ(CrownManager::CrownNumber(), 3);
    EXPECT_EQ(BattlePassManager::Instance->CurrentKeyAmount(), 1);
    EXPECT_EQ(Preferences::GetInt("NewDailyEventProgress"), 12);

    const Json design = LastEvent("analytics", "LevelDesign");
    EXPECT_EQ(design["LevelSuccess"].AsString(), "Win");
    EXPECT_EQ(design["PreviousCrownStatus"].AsString(), "Crown_1");
    EXPECT_EQ(design["CrownStatus"].AsString(), "Crown_2");
    EXPECT_EQ(design["RemainingMoves"].AsInt(), 2);
    EXPECT_GE(design["Star3_Score"].AsInt(), 30);
    EXPECT_EQ(CountEvents("analytics", "EventAssetBalance"), 1);
    EXPECT_EQ(Logged("This method called from: InGameManager -> ChangeGameStatus"), 1);
    EXPECT_EQ(Logged("This method called from: TickGameWinActions"), 1);
}

TEST_F(FeaturesJourney, AHardWinAtThePiggysOpeningLevelFillsItByTwelveAStarTimesTheLevelsMultiplier) {
    UseLevel(20,
             "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\nLEVEL TYPE Hard\n3\n"
             "3 3 3 3 3 3 3 3 3 3 3\n");
    Launch(19);
    Do("until button Play");
    content::LevelSystemFinder::LoadDataFromLocal();
    ui::SceneController::Instance->GotoGame();
    Do("until scene game; until ready; shoot 0; until status Win; until popup HardLevelMenuComplete 30; run 5");
    const int stars = State()["stars"].AsInt();
    ASSERT_GT(stars, 0);
    EXPECT_EQ(PiggyBankManager::Instance->CurrentProgress(), 12 * 3 * stars);

    Do("until ready; tap Close; until scene Map 30");
    GetThroughTo("PiggyInfo");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
}  // namespace glimmer::features
