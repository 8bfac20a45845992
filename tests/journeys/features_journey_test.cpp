/*
 * Plays whole stretches of the game through a scripted driver and checks what a win sets off in
 * the crown, battle pass, daily event, piggy bank and endless treasure. Levels and served values
 * are put in place before Launch, and the managers' instances are used only once the Play button
 * is up. From then on text commands drive the interface, while the tests read managers,
 * preferences and recorded analytics directly to see the result.
 */
#include "content/levels/level_system_finder.h"
#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/crown/crown_manager.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using FeaturesJourney = FeatureTest;

TEST_F(FeaturesJourney, AFirstWinFeedsTheCrownThePassAndTheDailyEvent) {
    // Eleven equal cells in one row let a single shot win. Launch takes the last level already
    // passed, so Launch(35) makes 36 the level to play, and the replacement has to carry that
    // number.
    UseLevel(36, "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n");
    Serve("dailyEventData", R"({"events": [{"eventTypeString": "redColor", "startDateString": "2026-01-01",
                                            "eventDurationDays": 7, "eventSteps": [{"targetAmount": 100}]}]})");
    Do("set crownNumber int 2");
    Launch(35);
    Do("until button Play");
    // The test jumps from the menu straight into the game scene instead of going through the map,
    // so it loads the level data itself first.
    content::LevelSystemFinder::LoadDataFromLocal();
    ui::SceneController::Instance->GotoGame();
    Do("until scene game; until ready; shoot 0");
    // Playing puts the crown at stake: the 2 set above already reads 1 before the win, and the win
    // then brings it to 3.
    EXPECT_EQ(CrownManager::CrownNumber(), 1);

    Do("until status Win; run 15");
    EXPECT_EQ(CrownManager::CrownNumber(), 3);
    EXPECT_EQ(BattlePassManager::Instance->CurrentKeyAmount(), 1);
    EXPECT_EQ(Preferences::GetInt("NewDailyEventProgress"), 12);

    const Json design = LastEvent("analytics", "LevelDesign");
    EXPECT_EQ(design["LevelSuccess"].AsString(), "Win");
    EXPECT_EQ(design["PreviousCrownStatus"].AsString(), "Crown_1");
    EXPECT_EQ(design["CrownStatus"].AsString(), "Crown_2");
    // LIMIT 0/3 gives three moves and one was shot, which leaves 2.
    EXPECT_EQ(design["RemainingMoves"].AsInt(), 2);
    EXPECT_GE(design["Star3_Score"].AsInt(), 30);
    // Exact counts here show that the win was handled once; a second pass through the win code
    // would still leave the status at Win.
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
    // With no stars the expected amount below would be 0, and an untouched bank would pass.
    ASSERT_GT(stars, 0);
    // Twelve a star, times 3 for a Hard level: three stars give 12 * 3 * 3 = 108.
    EXPECT_EQ(PiggyBankManager::Instance->CurrentProgress(), 12 * 3 * stars);

    Do("until ready; tap Close; until scene Map 30");
    GetThroughTo("PiggyInfo");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(FeaturesJourney, AHardWinAtLevel35BringsKeysToThePassWhichIsThenWalkedThroughBoughtAndEmptied) {
    UseLevel(36,
             "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\nLEVEL TYPE Hard\n3\n"
             "3 3 3 3 3 3 3 3 3 3 3\n");
    Serve("IsBattlePassAvailable", "true");
    Launch(35);
    Do("until button Play");
    BattlePassManager& pass = *BattlePassManager::Instance;
    ASSERT_FALSE(BattlePassManager::IsOpen()) << "it opens with the win at its opening level";
    ASSERT_FALSE(pass.IsTutorialShown());
    content::LevelSystemFinder::LoadDataFromLocal();
    ui::SceneController::Instance->GotoGame();
    Do("until scene game; until ready; shoot 0; until status Win; run 5");
    ASSERT_TRUE(BattlePassManager::IsOpen());
    // The total already holds the new keys, while IncreasedKeyAmount keeps the same number for the
    // flight on the map. That is why the two are equal here and the second is 0 once the
    // BattlePass popup has been reached.
    const int keys = pass.CurrentKeyAmount();
    EXPECT_GT(keys, 1) << "a hard win earns more than one key";
    EXPECT_EQ(pass.IncreasedKeyAmount, keys) << "they have yet to fly";

    Do("until popup HardLevelMenuComplete 30; until ready; tap Close; until scene Map 30");
    GetThroughTo("BattlePass");
    EXPECT_EQ(pass.IncreasedKeyAmount, 0) << "the keys have flown to the pass's button";

    // The first visit: stage 1 opens and the tutorial walks through it.
    EXPECT_TRUE(Do("until text \"Your first stage is open. Claim its free reward!\" 20")["ok"].AsBool());
    EXPECT_EQ(pass.LastOpenedStageLevel(), 1);
    Do("until ready; tap FreeReward1; run 2");
    // Stages are counted from 0 here but from 1 in LastOpenedStageLevel and in the button names,
    // so FreeReward1 is stage 0. The flag picks the side: true for the free reward, false for the
    // paid one.
    EXPECT_TRUE(pass.IsStageClaimed(0, true));
    Do("until ready; tap Next; until popup BattlePassInfo; run 3; until ready; tap Continue; run 1");
    Do("until ready; tap Next; run 1");
    // The tutorial counts as shown only after its last step, so this check has to follow both taps
    // on Next and the info popup between them.
    EXPECT_TRUE(pass.IsTutorialShown());

    // The rest of the map's screens, as a player in a hurry answers them.
    const auto closeAll = [this] {
        // Try lets a missing button pass where Do would not, and the && chain stops at the first
        // tap that works, so each round answers one popup. Sixteen rounds are the limit, so a
        // popup that keeps returning ends in the assertion below instead of an endless loop.
        for (int popups = 0; popups < 16 && !TopPopup().empty(); ++popups) {
            Do("until ready 60");
            if (!Try("tap Close")["ok"].AsBool() && !Try("tap Continue")["ok"].AsBool() &&
                !Try("tap ClaimStep1")["ok"].AsBool()) {
                Do("key Escape");
            }
            Do("run 1");
        }
        ASSERT_EQ(TopPopup(), "");
    };

    // Keys for two more stages fill them one after the other.
    closeAll();
    // Indexes 1 and 2 are the second and third stages. The amount is the sum of both requirements,
    // since filling one stage uses up its keys: needs of 5 and 8, say, would take 13.
    pass.SetCurrentKeyAmount(pass.battlePassData.at(1).RequiredKey + pass.battlePassData.at(2).RequiredKey);
    Do("until ready; tap OpenBattlePass; until popup BattlePass; run 20");
    EXPECT_EQ(pass.LastOpenedStageLevel(), 3);
    // The pointer must be over the list for the wheel to scroll it. Here it goes back towards the
    // first stages; the negative turn further down goes to the chest at the end.
    Do("move 270 500; wheel 10; run 1; tap FreeReward2; run 2");
    EXPECT_TRUE(pass.IsStageClaimed(1, true));

    // Bought, its paid rewards are claimed.
    Do("until ready; tap Activate; until popup BattlePassPurchase; until ready");
    Do("tap Buy; until button Confirm; run 1; tap Confirm; until popup BattlePassPurchaseClaim; until ready");
    Do("tap Continue; run 3; until ready");
    ASSERT_TRUE(BattlePassManager::IsPaidBattlePassBought());
    Do("tap PaidReward2; run 2");
    EXPECT_TRUE(pass.IsStageClaimed(1, false));

    // At the end of the track the chest is claimed from its row.
    pass.CompleteBattlePass();
    // The pass is still on screen from the purchase, so it is closed and opened again to show the
    // completed track.
    closeAll();
    Do("until ready; tap OpenBattlePass; until popup BattlePass; run 5; until ready");
    Do("move 270 500; wheel -60; run 2; tap ClaimChest; until popup BattlePassChestClaim; until button Open");
    const int before = economy::GiftManager::Instance->ActualUserGifts().coin;
    Do("tap Open; until button Claim; tap Claim; until ready 30; run 2");
    // The chest is the last stage and is recorded on the paid side.
    EXPECT_TRUE(pass.IsStageClaimed(pass.StageCount() - 1, false));
    EXPECT_GE(economy::GiftManager::Instance->ActualUserGifts().coin, before);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(FeaturesJourney, TheWinAtLevel27OpensTheEndlessTreasureOnceAndItsFreePackageIsClaimed) {
    constexpr const char* Easy =
        "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n";
    // Two easy levels are needed because the test wins twice: 27 should bring the offer, 28 should
    // not.
    UseLevel(27, Easy);
    UseLevel(28, Easy);
    Serve("IsEndlessAvailable", "true");
    Launch(26);
    Do("until button Play");
    content::LevelSystemFinder::LoadDataFromLocal();
    const auto winAndReturn = [this] {
        ui::SceneController::Instance->GotoGame();
        Do("until scene game; until ready; shoot 0; until status Win; until button Close 30; tap Close");
        Do("until scene Map 30");
    };
    // Answers popups until none is left and adds their names to seen, in order. The caller
    // searches that text afterwards, so each win needs its own empty string.
    const auto answerAll = [this](std::string& seen) {
        for (int popups = 0; popups < 16; ++popups) {
            Do("until ready 60; run 1");
            const std::string top = TopPopup();
            if (top.empty()) return;
            seen += top + " ";
            if (top == "EndlessPopup") {
                const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
                Do("tap ClaimPackage1; run 5; until ready 30");
                // Claiming the free package moves the offer on to package 1. The coins may stay
                // equal, as the package need not hold any.
                EXPECT_EQ(EndlessTreasureManager::Instance->CurrentEndlessPackageId(), 1) << "the free one is taken";
                EXPECT_GE(economy::GiftManager::Instance->ActualUserGifts().coin, coins);
                Do("tap Close; run 1");
            } else if (!Try("tap Close")["ok"].AsBool() && !Try("tap Continue")["ok"].AsBool() &&
                       !Try("tap Claim")["ok"].AsBool() && !Try("tap ClaimStep1")["ok"].AsBool()) {
                Do("key Escape");
            }
            Do("run 1");
        }
    };

    winAndReturn();
    std::string first;
    answerAll(first);
    EXPECT_NE(first.find("EndlessPopup"), std::string::npos) << first;
    EXPECT_TRUE(EndlessTreasureManager::DisplayedEndlessPopupOnce());

    // The second win runs in the same session with the offer still available, so only the record
    // of the first showing can keep the popup away.
    winAndReturn();
    std::string second;
    answerAll(second);
    EXPECT_EQ(second.find("EndlessPopup"), std::string::npos) << "once in a lifetime: " << second;
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
}  // namespace glimmer::features
