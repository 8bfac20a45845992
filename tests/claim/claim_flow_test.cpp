/*
 * Plays gift claims through the running game and compares the actual wallet, the displayed wallet,
 * the open popups and the finish events. The popup tests go through the claim controller, the
 * chest tests through a chest screen placed on a canvas, and the last two tests start the game
 * from their own presets. In a popup claim the actual wallet changes as the claim starts, while
 * the displayed coins follow as the copies land. At the end both must agree again, which is what
 * the closing checks look for.
 */
#include "ads/ads_manager.h"
#include "claim/chest/chest_stage.h"
#include "claim/chest/generic_chest_open.h"
#include "claim/flow/gift_cells.h"
#include "claim/flow/gift_system_popup_claim_controller.h"
#include "platform/widgets/canvas.h"
#include "tests/claim/claim_test.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::claim {
namespace {

GiftSystemPopupClaimController& Flow() {
    return *GiftSystemPopupClaimController::Instance;
}

class ClaimFlowTest : public ClaimTest {
protected:
    ClaimFlowTest() {
        GiftSystemPopupClaimController::OnClaimFinished.Subscribe(this, [this] { ++finished; });
    }

    // The routine's first stretch runs before this returns, so the credit has by then been made or
    // refused, and callers can check the wallet without running the game on.
    RoutineHandle Claim(std::vector<economy::GiftClass> gifts, bool offerDouble = false) {
        return Flow().StartRoutine(Flow().PlayRewardedClaimInOut({std::move(gifts)}, offerDouble, false));
    }

    // Both numbers count from the start of the test, not from the latest claim: a second claim of
    // 50 coins is over at 100 coins and 2 claims.
    void ExpectOver(int coinsGained, int claims = 1) {
        ASSERT_TRUE(Drive().RunUntil([&] { return !Flow().IsClaiming(); }, 40));
        Do("until ready");
        ExpectSettled(coinsGained);
        EXPECT_EQ(finished, claims);
        EXPECT_EQ(State()["popups"].Size(), 0);
    }

    int finished = 0;
};

// The wallet holds 100 + 250 = 350 coins as soon as the claim starts, while the counter stays at
// 100 until the tap on Claim.
TEST_F(ClaimFlowTest, TheRewardIsCreditedAtOnceAndTheCountersFollowTheLandings) {
    const RoutineHandle claim =
        Claim({{Coin, 250}, {GamePlayBooster_Fireball, 2}, {GamePlayBooster_ExtraFiveBalls, 1}, {UnlimitedLife, 90}});
    EXPECT_EQ(Actual().coin, 350);
    Do("until popup MiniGiftBoosters; until text 90min; run 1; key Escape; run 1");
    EXPECT_EQ(ShownCoins(), 100);

    Do("tap Claim");
    // Neither a second tap nor Escape during the flight may pay again or end the claim early.
    Try("tap Claim");
    Do("key Escape");
    std::set<int> seen;
    // The comma notes the shown sum at each check and then asks whether the routine has ended.
    ASSERT_TRUE(Drive().RunUntil([&] { return seen.insert(ShownCoins()), !claim.IsRunning(); }, 10));
    // Eight distinct sums show that the 250 coins reach the counter in parts and not in one jump.
    EXPECT_EQ(seen.size(), 8u);
    // The routine ends before the finish event is raised, so ExpectOver has to wait for it.
    EXPECT_EQ(finished, 0);
    ExpectOver(250);
    EXPECT_EQ(Actual().gamePlayBoosterFireball, before.gamePlayBoosterFireball + 2);
    EXPECT_EQ(Actual().gamePlayBoosterExtraFiveBalls, before.gamePlayBoosterExtraFiveBalls + 1);
}

TEST_F(ClaimFlowTest, AnAdDoublesTheRewardOnce) {
    // The ad has to be ready before the claim starts, as the test depends on the WatchAd button.
    ASSERT_TRUE(Drive().RunUntil(store::AdsManager::IsRewardedVideoReady, 10));
    Claim({{Coin, 100}}, true);
    Do("until popup MiniGiftStar; run 1; tap WatchAd");
    Try("tap WatchAd");
    ASSERT_TRUE(Drive().RunUntil([] { return Flow().RewardedSuccess(); }, 40));
    Try("until button Close 10");
    Try("tap Close");
    ExpectOver(200);
}

// A negative gift makes the second credit fail: 100 - 80 leaves 20, and another -80 would take the
// wallet below zero. The first credit stands.
TEST_F(ClaimFlowTest, AFailedSecondCreditShowsTheSingleReward) {
    Claim({{Coin, -80}}, true);
    Flow().RewardedStartInOut();
    ExpectOver(-80);
    EXPECT_FALSE(Flow().RewardedSuccess());
}

// 100 coins cannot cover -500, so the routine is over at once and no popup opens, yet the claim
// still reports its finish once.
TEST_F(ClaimFlowTest, AFailedCreditEndsTheClaimWithNothingShown) {
    EXPECT_FALSE(Claim({{Coin, -500}}).IsRunning());
    EXPECT_FALSE(Flow().WasCredited());
    EXPECT_EQ(State()["popups"].Size(), 0);
    ExpectOver(0);
}

TEST_F(ClaimFlowTest, ASceneChangeAtAnyMomentLosesNothing) {
    int claims = 0;
    // The negative value means no tap at all, so the scene changes while the popup still waits.
    // The others are moments after the tap.
    for (const double afterTap : {-1.0, 0.1, 0.6, 1.3, 1.9}) {
        Claim({{Coin, 50}, {MenuPlayBooster_AimBoost, 1}});
        Do("run 1");
        if (afterTap > 0) Do(fmt::format("tap Claim; run {}", afterTap));
        LoadMap();
        ++claims;
        // The rounds add up in one wallet: after the third, 150 coins and 3 finishes are expected.
        ExpectOver(50 * claims, claims);
    }
}

TEST_F(ClaimFlowTest, ASecondClaimWaitsItsTurn) {
    Claim({{Coin, 10}});
    Flow().StartRoutine(Flow().PlayClaimInOut(economy::InApp{.removeAds = true}));
    // The second claim is credited at once, although its popup has to wait for the first to go.
    EXPECT_TRUE(Actual().RemoveAds());
    Do("run 1; tap Claim; until popup MiniGiftBoosters; run 1; tap Claim");
    ExpectOver(10, 2);
}

TEST_F(ClaimFlowTest, APopupThatCoversTheClaimDoesNotStrandIt) {
    // Opens the life shop over the claim and closes it again, once before the tap on Claim and
    // once after it.
    const auto cover = [&] {
        ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::LifeShop());
        Do("run 4; key Escape; run 1");
    };
    Claim({{Coin, 10}});
    cover();
    Do("tap Claim");
    cover();
    ExpectOver(10);
}

class ChestOpeningTest : public ClaimTest {
protected:
    // Asks three times for the same chest to open, and only one opening may be heard. Bind fills
    // `chest`, so the stage must be made before anything subscribes to it.
    void Open(std::vector<economy::GiftClass> gifts) {
        ChestStage().Bind(&chest).AddTo(Canvas::Create("Chest", SortingLayer::Popup));
        GenericChestOpen::OnChestOpened.Subscribe(this, [this] { ++opened; });
        GenericChestOpen::OnFlyAnimationFinished.Subscribe(this, [this] { ++spread; });
        GenericChestOpen::OnClaimAnimationFinished.Subscribe(this, [this] { ++finished; });
        chest->OnTransactionSuccessful.Subscribe(this, [this] { ++paid; });
        for (int tap = 0; tap < 3; ++tap) {
            chest->ChestOpen({gifts});
            Do("run 0.5");
        }
        Do("run 1");
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(spread, 1);
    }

    Ref<GenericChestOpen> chest;
    int opened = 0, spread = 0, paid = 0, finished = 0;
};

// The two coin gifts stay apart among the four given gifts, yet both are paid: 80 + 5 = 85.
TEST_F(ChestOpeningTest, ItOpensOnceAndPaysWhatItShowsOnce) {
    Open({{Coin, 80},
          {UnlimitedLife, 120, economy::UnlimitedTimeType::hours},
          {GamePlayBooster_ExtraFiveBalls, 1},
          {Coin, 5}});
    EXPECT_EQ(chest->givenGifts.size(), 4u);
    Do("until text 2h");
    chest->StartClaimAnimations();
    // The second call must pay nothing more, so `paid` and `finished` stay at 1.
    chest->StartClaimAnimations();
    EXPECT_EQ(ShownCoins(), 100);
    Do("run 4");
    ExpectSettled(85);
    // The amount is in minutes even when the unit reads hours: 120 shows as 2h. A double payment
    // would push the end past this bound.
    EXPECT_LE(Actual().UnlimitedLife(), Actual().DateTimeNowProvider().UtcNow() + TimeSpan::FromMinutes(120));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(finished, 1);
}

// The chest is destroyed while coins fly. The full 80 must still be in the wallet, and the counter
// must follow the wallet again.
TEST_F(ChestOpeningTest, GoingInMidFlightFreezesNoCounter) {
    Open({{Coin, 80}});
    chest->StartClaimAnimations();
    Do("run 0.4");
    chest->Object().Destroy();
    Do("run 0.1");
    ExpectSettled(80);
}

// The refused credit raises no success event, but the claim animation still reports its end, so
// whoever waits for it can go on.
TEST_F(ChestOpeningTest, AFailedCreditEndsTheScreenAndRecordsNothing) {
    Open({{Coin, -500}});
    chest->StartClaimAnimations();
    Do("run 0.1");
    ExpectSettled(0);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ChestOpeningTest, GiftsCreditedElsewhereOnlyFly) {
    Open({{Coin, 80}});
    // Automatic updates are off before the flight, and ExpectSettled then requires that the flight
    // has turned them on again.
    Wallet().SetAutoUpdateEnabled(false);
    chest->StartClaimAnimationsWithoutGifts();
    Do("run 3");
    ExpectSettled(0);
    EXPECT_EQ(finished, 1);
}

using ClaimInALevelTest = GameTest;

TEST_F(ClaimInALevelTest, TheGiftsFlyOverTheFieldAndThePlayGoesOn) {
    Do("set lastOpenedLevel int 5; set OpenLevel int 6; set Gems int 100; start; until button Play; tap Play; "
       "until scene Map; until ready; tap Level6; until popup MenuPlay; until ready; tap Play; until scene game; "
       "until ready");
    // A copy rather than a reference, so that the claim cannot change the numbers it is compared
    // with.
    const economy::GiftsStored before = economy::GiftManager::Instance->ActualUserGifts();
    Flow().StartRoutine(Flow().PlayClaimInOut({{{Coin, 40}, {GamePlayBooster_Fireball, 2}}}, false));
    Do("until popup MiniGiftBoosters; until ready; tap Claim");
    const economy::GiftManager& wallet = *economy::GiftManager::Instance;
    std::set<int> shown;
    ASSERT_TRUE(
        Drive().RunUntil([&] { return shown.insert(wallet.DisplayedUserGifts().coin), !Flow().IsClaiming(); }, 10));
    Do("until ready");
    // More than two sums means at least one between the first and the last, so the counter moved
    // in steps.
    EXPECT_GT(shown.size(), 2u);

    EXPECT_EQ(wallet.ActualUserGifts().coin, before.coin + 40);
    EXPECT_EQ(wallet.ActualUserGifts().gamePlayBoosterFireball, before.gamePlayBoosterFireball + 2);
    EXPECT_TRUE(wallet.AutoUpdateEnabled());
    EXPECT_EQ(wallet.DisplayedUserGifts(), wallet.ActualUserGifts());
    EXPECT_EQ(State()["popups"].Size(), 0);
    // A shot that is really thrown shows that the claim has given the field back to the player.
    EXPECT_TRUE(Do("shoot 0")["thrown"].AsBool());
}

using KilledClaimTest = GameTest;

// The earlier run ends 0.4 after the purchase, while the hearts still fly. The next start must
// find all five lives and the price paid.
TEST_F(KilledClaimTest, HeartsInTheAirAreKept) {
    EarlierRun(
        "set Lifes int 0; set SingleRegenerationTimeSpan int 0; set Gems int 500; set lastOpenedLevel int 3; start; "
        "until button Play; tap Play; "
        "until scene Map; until ready; tap MoreLives; until popup LifeShop; until ready; tap Buy; run 0.4",
        true);
    Do("start; until ready");
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().singleLife, 5);
    EXPECT_LT(economy::GiftManager::Instance->ActualUserGifts().coin, 500);
}

}  // namespace
}  // namespace glimmer::claim
