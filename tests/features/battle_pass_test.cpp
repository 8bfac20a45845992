/*
 * Drives the battle pass through launches, map visits, purchases and clock changes, and checks the
 * progress, rewards and stored preferences that result. Most tests launch with a three-stage
 * track, feed in keys or open stages directly, then read the manager's state and Preferences. The
 * manager, the economy config and the life counts are reached through static members, so a step
 * acts on what earlier steps left behind. Tests about the month's end use the session step, or
 * EarlierRun to leave stored data for a later launch.
 */
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_steps.h"
#include "features/common/map_links.h"
#include "store/purchasing/purchasing_manager.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using economy::GiftClass;
using economy::LifeManager;
using Gifts = std::vector<GiftClass>;
constexpr auto Coin = economy::GiftType::Coin, Fireball = economy::GiftType::GamePlayBooster_Fireball;

class BattlePass : public FeatureTest {
protected:
    static BattlePassManager& Pass() { return *BattlePassManager::Instance; }
    // Returns the live config by reference, so a test can rewrite the track in place; each edit is
    // followed by Visit() before the pass is checked against it.
    static std::vector<economy::BattlePassData>& Stages() {
        return economy::GameEconomyInitializer::Instance->gameEconomy.battlePassStagesData;
    }
    static int Coins() { return economy::GiftManager::Instance->ActualUserGifts().coin; }

    void LaunchWithShortTrack(int lastOpenedLevel) {
        Launch(lastOpenedLevel);
        // A stage lists its required keys, then its free gifts, then those of the paid pass. The
        // amounts differ so that a sum shows where it came from: 150 coins can only be the free
        // 100 and 50.
        Stages() = {{5, {{Coin, 100}}, {{Coin, 1}}},
                    {5, {{Coin, 50}, {Fireball, 1}}, {{Fireball, 3}}},
                    {10, {{Coin, 7}}, {{Coin, 900}}}};
        Visit();
    }
};

TEST_F(BattlePass, KeysCountFromTheOpeningLevelAndCompleteOneStageAtATime) {
    LaunchWithShortTrack(34);
    // Below level 35 keys are dropped, not saved up: the 9 + 3 = 12 won afterwards are the whole
    // total.
    Pass().IncreaseProgress(3);
    EXPECT_EQ(Pass().CurrentKeyAmount(), 0);
    Reach(35);
    Pass().IncreaseProgress(9);
    Pass().IncreaseProgress(3);
    EXPECT_EQ(Pass().IncreasedKeyAmount, 3);

    // One call completes at most one stage and spends its keys: 12 - 5 = 7, 7 - 5 = 2, and 2 is
    // short of the third stage's 10.
    for (const bool completes : {true, true, false}) EXPECT_EQ(Pass().CheckForStageComplete(), completes);
    EXPECT_EQ(Preferences::GetInt("battlePassLastOpenStage"), 2);
    EXPECT_EQ(Preferences::GetInt("battlePassKeyAmount"), 2);
    EXPECT_EQ(Pass().UnclaimedRewards, (Gifts{{Coin, 150}, {Fireball, 1}}));

    // A hundred keys could pay for many stages, but only one is left, so the second call returns
    // false. CurrentStage() then stays on the last stage instead of running past the end.
    Pass().SetKeyProgress(100);
    for (const bool completes : {true, false}) EXPECT_EQ(Pass().CheckForStageComplete(), completes);
    EXPECT_EQ(Pass().CurrentStage().RequiredKey, 10);
}

TEST_F(BattlePass, AClaimPaysMarksAndReports) {
    LaunchWithShortTrack(40);
    Pass().SetLastOpenedLevel(2);
    const int coins = Coins();
    // The arguments are the zero-based stage, whether the free side is meant, and whether a chest
    // will hand over the gift. Without a chest the coins reach the wallet at once; with one they
    // wait in claimRewards.
    Pass().ClaimReward(0, true, false);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(Preferences::GetString("ClaimedBattlePassStages"), "0|");
    EXPECT_EQ(Pass().UnclaimedRewards, (Gifts{{Coin, 50}, {Fireball, 1}}));
    const auto earned = Sent("earn_virtual_currency");
    ASSERT_EQ(earned.size(), 1);
    EXPECT_EQ(earned[0]["step"].AsString(), "2");
    EXPECT_EQ(earned[0]["RewardType"].AsString(), "Free");

    Pass().ClaimReward(2, false, true);
    EXPECT_EQ(Coins(), coins + 100) << "the chest's screen pays";
    EXPECT_EQ(Pass().claimRewards, (Gifts{{Coin, 900}}));
}

TEST_F(BattlePass, ATrackThatChangesLengthKeepsItsClaimsSound) {
    LaunchWithShortTrack(40);
    Stages().resize(60, Stages().back());
    Visit();
    Pass().CompleteBattlePass();
    Pass().ClaimReward(55, true, false);
    EXPECT_TRUE(Pass().IsStageClaimed(55, true));

    // The stored position and the claim on stage 55 now lie past the end of the track, so the
    // position is pulled back to the new length.
    Stages().resize(2);
    Visit();
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 2);

    Stages().clear();
    Visit();
    EXPECT_FALSE(Pass().IsBattlePassAvailable);
    EXPECT_FALSE(Pass().CheckForStageComplete());
}

TEST_F(BattlePass, ThePaidPassLastsUntilTheMonthIsWoundUp) {
    LaunchWithShortTrack(40);
    Supply({ui::PopupRole::BattlePassEnded});
    auto& step = AddStep<BattlePassSessionSequenceController>();
    step.BattlePassSessionSequenceStart();
    EXPECT_EQ(Reports(), "nothing") << "the first month starts silently";

    Pass().SkipTutorial();
    store::PurchasingManager::OnPurchaseSuccess.Raise("whistle_409_piggy");
    EXPECT_TRUE(Pass().BarCondition());
    store::PurchasingManager::OnPurchaseSuccess.Raise(Pass().PackageID);
    EXPECT_FALSE(Pass().BarCondition());
    EXPECT_EQ(LifeManager::SingleLifeCount(), 8);
    Pass().SetLastOpenedLevel(2);
    // The purchase brings in the paid side: one free and three paid fireballs from stage 1 make 4,
    // while the 150 coins are the free 100 + 50.
    EXPECT_EQ(Pass().UnclaimedRewards, (Gifts{{Coin, 150}, {Fireball, 4}}));

    Skip(30 * Day);
    Pass().TesterChangedDateTimeDataSet();
    Visit();
    AddStep<BattlePassSessionSequenceController>().BattlePassSessionSequenceStart();
    EXPECT_EQ(TopPopup(), "BattlePassEnded");
    CloseTop();
    EXPECT_EQ(Reports(), "") << "rewards are left to offer";

    // The reset takes back what belongs to the month: the paid flag, the raised life counts and
    // the claims. The seen tutorial and the removal of ads outlast it.
    Pass().ResetBattlePassData();
    EXPECT_FALSE(BattlePassManager::IsPaidBattlePassBought());
    EXPECT_EQ(std::pair(LifeManager::SingleLifeCount(), LifeManager::maxLifeCount), std::pair(5, 5));
    EXPECT_EQ(Preferences::GetString("ClaimedBattlePassStages"), "|");
    EXPECT_EQ(Pass().ExpireTime(), DateTime(2026, 3, 1));
    EXPECT_TRUE(Pass().IsTutorialShown());
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive());
}

TEST_F(BattlePass, AMonthEndedByAClockAheadComesBackWithItsPassAndOffersNothingTwice) {
    EarlierRun([this] {
        LaunchWithShortTrack(40);
        AddStep<BattlePassSessionSequenceController>().BattlePassSessionSequenceStart();
        Pass().SkipTutorial();
        store::PurchasingManager::OnPurchaseSuccess.Raise(Pass().PackageID);
        Pass().SetLastOpenedLevel(2);
    });
    EarlierRun([this] {
        // Sixty days on it is March, yet January's rewards are still listed, because the month is
        // not wound up until ResetBattlePassData() runs.
        Skip(60 * Day);
        LaunchWithShortTrack(40);
        EXPECT_EQ(Pass().UnclaimedRewards, (Gifts{{Coin, 150}, {Fireball, 4}}));
        // What was left is offered as the month ends, and March begins without the pass.
        Pass().ResetBattlePassData();
        EXPECT_FALSE(BattlePassManager::IsPaidBattlePassBought());
        Pass().IncreaseProgress(3);
    });

    // Back on the right day, January goes on with its stages and its pass, to its own end.
    LaunchWithShortTrack(40);
    EXPECT_TRUE(BattlePassManager::IsPaidBattlePassBought());
    EXPECT_EQ(LifeManager::maxLifeCount, LifeManager::BattlePassMaxLives);
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 2);
    EXPECT_EQ(Pass().ExpireTime(), DateTime(2026, 2, 1));
    EXPECT_EQ(Pass().UnclaimedRewards, Gifts{}) << "what the early end offered is not offered again";
}

TEST_F(BattlePass, KeysWonBeforeNetworkTimeAnswersAreKeptWhenItProvesTheMonthDatedAhead) {
    options.offline = true;
    EarlierRun([this] {
        Skip(31 * Day);
        LaunchWithShortTrack(40);
        Pass().ResetBattlePassData();
    });

    // The right clock, unconfirmed, goes on with February's month; network time then proves it dated ahead.
    LaunchWithShortTrack(40);
    EXPECT_EQ(Pass().ExpireTime(), DateTime(2026, 3, 1));
    Pass().IncreaseProgress(3);
    Do("network on; run 5");
    EXPECT_EQ(Pass().ExpireTime(), DateTime(2026, 2, 1));
    // The month dated ahead is set aside, not lost: 1772323200 is its expiry, 1 March 2026 UTC, in
    // Unix seconds, and the 3 is the keys won above.
    EXPECT_EQ(Preferences::GetString("BattlePassExpireTimeStampSetAside"), "1772323200 0 3 |");
}

TEST_F(BattlePass, TheMapStepWaitsForEnoughKeysToHaveFlown) {
    LaunchWithShortTrack(40);
    Supply({ui::PopupRole::BattlePass});
    auto& step = AddStep<BattlePassMapSequenceController>();
    ui::SceneController::isPreviousSceneGame = true;
    MapLinks::battlePassButton = NewObject();
    MapLinks::levelButtonPosition = [](int) { return Vec2{}; };
    MapLinks::playFlight = [](MapFlight, Vec2, int) -> Routine { co_await WaitFor::Seconds(0.5); };
    Pass().SkipTutorial();

    // Gains of 4 and 3 straddle the first stage's 5 keys. Keys still to fly do not count, so the
    // check before each flight reports nothing. After the first flight 4 have landed, too few;
    // after the second, 4 + 3 = 7 open the popup, and the step reports only once that is closed.
    for (const int keys : {4, 3}) {
        Pass().IncreaseProgress(keys);
        step.BattlePassMapSequenceStart();
        EXPECT_EQ(Reports(), "nothing");
        step.StartRoutine(Pass().PlayMapButtonInout());
        Do("run 1");
        // The pass spends the keys as it opens.
        const int landed = Pass().CurrentKeyAmount();
        step.BattlePassMapSequenceStart();
        EXPECT_EQ(Reports(), landed < 5 ? "nothing" : "");
    }
    CloseTop();
    EXPECT_EQ(Reports(), "completed");
}

struct Switch {
    const char *remote, *service;
    bool isOn;
};
class BattlePassSwitch : public BattlePass, public testing::WithParamInterface<Switch> {};

TEST_P(BattlePassSwitch, FollowsOnlyASuccessfulFetch) {
    Serve("IsBattlePassAvailable", GetParam().remote);
    Do(fmt::format("service config {}", GetParam().service));
    Launch(40);
    EXPECT_EQ(BattlePassManager::IsOpen(), GetParam().isOn);
}

// Case and outer spaces are ignored, but a word such as yes does not open the pass. In the last
// row the fetch fails, so its false is not applied and the pass stays open.
INSTANTIATE_TEST_SUITE_P(Values, BattlePassSwitch,
                         testing::Values(Switch{" TRUE ", "ok", true}, Switch{"yes", "ok", false},
                                         Switch{"false", "fail", true}));

}  // namespace
}  // namespace glimmer::features
