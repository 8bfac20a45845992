/*
 * Loses a level on purpose and follows the ways on from there: a free, bought or won continue, a
 * bonus pack, the battle pass, or giving up. A loss opens PlayOnWithLottery first; closing that
 * leads to PlayOnPopup, and closing that to GameOverSelectBooster. Most tests start with Begin,
 * act by tapping, and end with ExpectPlaying or with a look at the open popups, the wallet and the
 * events sent. The last few check the lottery's choice of slice, its shipped table and the
 * banner's timer directly.
 */
#include "ads/ads_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/crown/crown_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "popups/continue/play_on.h"
#include "popups/continue/play_on_banner_controller.h"
#include "popups/continue/play_on_popup.h"
#include "popups/continue/rewarded_lottery_manager.h"
#include "tests/popups/level_popups_test.h"

namespace glimmer::popups {
namespace {

using economy::GiftType;
using gameplay::GameStatus;
using Lottery = RewardedLotteryManager;

class ContinueTest : public LevelPopupsTest {
protected:
    // Starts a level with a single move and loses it, so the first offer is open on return. The
    // coins and the free continue are settled before the loss, because the offer shown depends on
    // them. It starts a level of its own, so loops can call it again.
    void Begin(int coins, bool isFree = false) {
        Play({.rows = {"r g r g r g r g r g", "y v y v y v y v y", "r g r g r g r g r g", "y v y v y v y v y"},
              .moves = 1});
        economy::GiftManager::Instance->SetGiftData(GiftType::Coin, coins);
        if (!isFree) play_on::UseUpFreeContinue();
        Lose();
    }

    // Setting the moves back to 1 makes one shot enough to lose, however many moves a continue
    // gave before. It needs a level in play and returns with PlayOnWithLottery open.
    void Lose() {
        gameplay::GameplayDataManager::Instance->SetRemainingMoves(1);
        Do("shoot 0; until popup PlayOnWithLottery; run 1");
    }

    // Resumed means all three: no popup left, the status back to Playing, and exactly the given
    // number of moves.
    void ExpectPlaying(int moves) {
        Do("run 3; until ready");
        EXPECT_EQ(Popups(), "");
        EXPECT_EQ(Status(), GameStatus::Playing);
        EXPECT_EQ(gameplay::GameplayDataManager::Instance->RemainingMoves(), moves);
    }
};

TEST_F(ContinueTest, TheFirstIsFreeOnEitherScreen) {
    Begin(0, true);
    Do("tap Free");
    ExpectPlaying(5);
    EXPECT_FALSE(play_on::IsFree());
    // Clearing this makes the next continue free again, so the same level can try the free button
    // on the second screen too.
    Preferences::SetInt("PlayOnFirst", 0);
    Lose();
    Do("tap Close; until popup PlayOnPopup; run 1; tap Free");
    ExpectPlaying(5);
}

TEST_F(ContinueTest, ThePriceRisesTwice) {
    Begin(1000);
    // Escape right after Buy must not undo the continue or turn it into giving up. The three
    // purchases in this test cost 50, 80 and 120: 1000, 950, 870, 750.
    Do("tap Buy; key Escape");
    ExpectPlaying(5);
    EXPECT_EQ(Wallet().coin, 950);
    Lose();
    // The second Escape comes before PlayOnPopup has opened and must not close it as well, or the
    // game would be over without the second offer.
    Do("key Escape; key Escape; until popup PlayOnPopup; run 1; tap Buy");
    ExpectPlaying(5);
    EXPECT_EQ(Wallet().coin, 870);
    EXPECT_EQ(Logged("Colorball added on catapult"), 1);
    Do("shoot 0; until ready");
    Lose();
    Do("tap Buy");
    ExpectPlaying(5);
    EXPECT_EQ(Wallet().coin, 750);
    EXPECT_EQ(Logged("Fireball added on catapult"), 1);
}

TEST_F(ContinueTest, TooFewCoinsOpenTheShopAndGivingUpEndsTheGame) {
    Begin(10);
    // Ten coins are short of the price of 50. Leaving the shop must bring back the same offer with
    // nothing spent, on the first screen and then on the second.
    Do("tap Buy; until popup GemsShopOnlyCoinBar; run 1; key Escape; run 1");
    EXPECT_EQ(Popups(), "PlayOnWithLottery");
    Do("tap Close; until popup PlayOnPopup; run 1; tap Buy; until popup GemsShopOnlyCoinBar; run 1; key Escape; run 1");
    EXPECT_EQ(Popups(), "PlayOnPopup");
    EXPECT_EQ(Wallet().coin, 10);
    Do("tap WatchAd; run 10");
    EXPECT_GT(Wallet().coin, 10);
    // The counter on the screen must catch up with the wallet once the ad's coins have come in.
    EXPECT_EQ(ShownCoins(), Wallet().coin);
    Do("tap Close; until popup GameOverSelectBooster; run 1");
    // Both offers of this loss, and the visits to the shop between them, add up to one view of the
    // banner.
    EXPECT_EQ(StaticPlayerPref::PlayOnBannerNumberOfViewsCount(), 1);
    Do("tap Play; run 3; until ready");
    EXPECT_EQ(Popups(), "");
}

TEST_F(ContinueTest, TheLotteryCostsAnAdAndThenCoins) {
    Begin(100);
    // All the weight lies on slice 1, so the roll cannot change what an ordinary spin gives.
    Lottery::Instance->RewardData.RewardPercentages = {{{0, 100, 0, 0, 0, 0, 0, 0}}};
    // With three spins counted, the next is the fourth and lands on slice 1, and the one after is
    // the fifth, which gives the big prize and sets the count back to 0.
    Lottery::SetTotalLotteryCount(3);
    // The first spin is paid with an ad and brings 20 coins, 100 to 120. Escape during it must not
    // lose the prize. The second spin costs 35 coins, which leaves 85.
    Do("tap Lottery; until popup PlayOnLottery; run 1; key Escape; run 10");
    EXPECT_EQ(Popups(), "PlayOnWithLottery");
    EXPECT_EQ(ShownCoins(), 120);
    Do("tap Lottery; run 6");
    ExpectPlaying(5);
    EXPECT_EQ(ShownCoins(), 85);
    EXPECT_EQ(Lottery::TotalLotteryCount(), 0);
    // A continue won on the wheel does not raise the price of the next bought one.
    EXPECT_EQ(play_on::Stage(), 0);
}

TEST_F(ContinueTest, AFailedSpinGivesNothingAndLeavesTheOfferAsItWas) {
    Begin(100);
    // Every slice now takes 1000 coins from a wallet of 100, so the transaction fails wherever the
    // wheel stops.
    for (economy::GiftClassList& slice : Lottery::Instance->RewardData.Gifts) slice = {{{GiftType::Coin, -1000}}};
    Do("tap Lottery; until popup PlayOnLottery; run 8");
    EXPECT_EQ(Logged("PlayOnLottery | Transaction failed."), 1);
    EXPECT_EQ(Popups(), "PlayOnWithLottery");
    EXPECT_EQ(Wallet().coin, 100);
    EXPECT_EQ(Lottery::TotalLotteryCount(), 0);
    EXPECT_EQ(gameplay::GameplayDataManager::Instance->RemainingMoves(), 0);
    // The offer must still work after the failure and at its first price: 100 - 50 = 50.
    Do("tap Buy");
    ExpectPlaying(5);
    EXPECT_EQ(ShownCoins(), 50);
}

TEST_F(ContinueTest, TheAdsCoinsAreReportedOnceWithTheirAmount) {
    Begin(100);
    Do("tap Close; until popup PlayOnPopup; run 1");
    // The result is dropped on purpose: reading the events here keeps earlier ones out of the sum
    // below.
    Sent("earn_virtual_currency");
    Do("tap WatchAd; run 12");
    int reported = 0;
    for (const Json& earned : Sent("earn_virtual_currency")) {
        // Amounts are summed rather than events counted, so a coin reported twice or with a wrong
        // value breaks the match with the wallet.
        if (earned["virtual_currency_name"].AsString() == "Coin") reported += earned["value"].AsInt();
    }
    EXPECT_GT(Wallet().coin, 101);
    EXPECT_EQ(reported, Wallet().coin - 100);
}

TEST_F(ContinueTest, GivingUpAsksForAnInterstitialUnlessAContinueWasTried) {
    levelNumber = 19;
    for (const bool isTried : {false, true}) {
        Begin(0);
        store::AdsManager::Instance->SetGameTimerCount(100'000);
        // Set back to Blank in each round; otherwise the GameFail left by the first round would
        // still be there in the second.
        store::AdsManager::Instance->currentInterstitialType = store::InterstitialType::Blank;
        Do("tap Close; until popup PlayOnPopup; run 1");
        // Going to the shop counts as a try even though nothing is bought there.
        if (isTried) Do("tap Buy; until popup GemsShopOnlyCoinBar; run 1; key Escape; run 1");
        Do("tap Close; until popup GameOverSelectBooster");
        EXPECT_EQ(store::AdsManager::Instance->currentInterstitialType,
                  isTried ? store::InterstitialType::Blank : store::InterstitialType::GameFail)
            << isTried;
    }
}

TEST_F(ContinueTest, AFailedAdAndNoLivesStillLeaveAWayOut) {
    Begin(0);
    // When the ad fails the wheel must not stay open; the player is back at the first offer and
    // can still close it.
    Do("service ads fail; tap Lottery; run 8");
    EXPECT_EQ(Popups(), "PlayOnWithLottery");
    EXPECT_FALSE(Sees("LUCKY SPIN"));
    // Without lives, Play on the game-over popup leads to the shop for lives instead of a level.
    economy::LifeManager::SetSingleLifeCount(0);
    Do("key Escape; until popup PlayOnPopup; run 1; key Escape; until popup GameOverSelectBooster; run 1");
    Do("tap Play; until popup LiveShop");
}

TEST_F(ContinueTest, AChangeOfSceneUnderEitherScreenEndsNoGame) {
    levelNumber = 19;
    for (const bool isSecond : {false, true}) {
        Begin(0);
        if (isSecond) Do("tap Close; until popup PlayOnPopup; run 1");
        store::AdsManager::Instance->SetGameTimerCount(100'000);
        // Loading another level while an offer is open takes the popup away without an answer.
        // That must not count as giving up, which would open the game-over popup and ask for an
        // interstitial.
        Play(easy);
        EXPECT_EQ(Logged("GameOverSelectBooster added"), 0) << isSecond;
        EXPECT_EQ(store::AdsManager::Instance->currentInterstitialType, store::InterstitialType::Blank) << isSecond;
    }
}

// Giving up takes the crown that the popup showed, and reports the level as failed.
TEST_F(ContinueTest, TheCrownThatGivingUpTakesIsShownAndTheFailIsReported) {
    using features::CrownManager;
    const auto isCrownShown = [] {
        // A std::function, because the lambda has to call itself by name to search the children at
        // every depth.
        const std::function<bool(const SceneObject&)> find = [&](const SceneObject& object) {
            return (object.name == "Crown" && object.IsActive()) ||
                   std::ranges::any_of(object.Children(), [&](auto* child) { return find(*child); });
        };
        return find(Game::PlayOnPopup()->Content<PlayOnPopup>()->Object());
    };
    // One round has no crown to lose and the other has crown 3. Both must end with none, but just
    // the second may show it on the popup.
    for (const int crown : {CrownManager::NoCrown, 3}) {
        CrownManager::SetCrownNumber(crown);
        Begin(0);
        Do("tap Close; until popup PlayOnPopup; run 1");
        EXPECT_EQ(isCrownShown(), crown > CrownManager::NoCrown) << crown;
        // Counted before giving up, so the check below means exactly one new report, whatever the
        // level sent earlier.
        const int reports = CountEvents("analytics", "LevelDesign");
        Do("tap Close; until popup GameOverSelectBooster");
        EXPECT_EQ(CrownManager::CrownNumber(), CrownManager::NoCrown);
        EXPECT_EQ(CountEvents("analytics", "LevelDesign"), reports + 1);
        EXPECT_EQ(LastEvent("analytics", "LevelDesign")["LevelSuccess"].AsString(), "Fail");
    }
}

// A booster bought from the game-over popup is reported under its game-over name.
TEST_F(ContinueTest, BoostersBoughtAtGameOverAreReportedByTheirGameOverNames) {
    levelNumber = 18;
    // The first of each pair is the button to tap, the second the name that the spending event
    // must carry.
    for (const auto& [booster, name] : {std::pair("AimBoost", "+Aim"), std::pair("ExtraSwitchBallsBoost", "Tripple")}) {
        SCOPED_TRACE(booster);
        Begin(0);
        Do("tap Close; until popup PlayOnPopup; run 1; tap Close; until popup GameOverSelectBooster; run 1");
        economy::GiftManager::Instance->SetGiftData(GiftType::Coin, 5000);
        // Clears out earlier spending events, so that the one purchase below is the single event
        // found.
        Sent("spend_virtual_currency");
        Do(fmt::format("tap {}; until popup BoostShopSingle; run 1; tap Buy; run 1", booster));
        const std::vector<Json> spent = Sent("spend_virtual_currency");
        ASSERT_EQ(spent.size(), 1u);
        EXPECT_EQ(spent[0]["item_name"].AsString(), name);
    }
}

TEST_F(ContinueTest, WeightsAlwaysGiveASlice) {
    const std::vector weights{50, 30, 10, 0, 0, 0, 0, 0};
    // The running sums are 50, 80 and 90. A roll of 49 is below 50 and gives slice 0, 50 gives
    // slice 1, 89 gives slice 2. A roll of 90 is past the whole sum and falls back to slice 0.
    for (const auto [roll, slice] : {std::pair(49, 0), {50, 1}, {89, 2}, {90, 0}}) {
        EXPECT_EQ(Lottery::GetIndexWithWeights(weights, roll), slice) << roll;
    }
    // By running sums a 5 would reach slice 1, but for this list of two weights the answer is the
    // fallback, slice 0.
    EXPECT_EQ(Lottery::GetIndexWithWeights({0, 100}, 5), 0);
}

TEST_F(ContinueTest, LaterRowsOfWeightsTakeOverAsSpinsAddUpAndEveryFifthSpinIsTheBigPrize) {
    Play(easy);
    Lottery& lottery = *Lottery::Instance;
    // Puts all the weight of a row on one slice, so the slice chosen tells which row was used,
    // whatever the roll.
    const auto onlySlice = [](int slice) {
        std::vector<int> weights(Lottery::SliceCount, 0);
        weights[slice] = 100;
        return RewardPercentages{weights};
    };
    lottery.RewardData.RewardPercentages = {onlySlice(1), onlySlice(2)};
    const int big = Lottery::SliceCount - 1;
    // The row is the count divided by the spins per row: 1 / 2 gives row 0 and 2 / 2 gives row 1.
    // With 1 spin a row, a count of 3 is past the second row and stays on it. With 0 spins a row
    // the first row is kept. A count of 4 means the fifth spin, which ignores the weights.
    for (const auto [perRow, count, slice] :
         {std::tuple(2, 0, 1), {2, 1, 1}, {2, 2, 2}, {2, 3, 2}, {2, 4, big}, {0, 3, 1}, {1, 3, 2}}) {
        lottery.RewardData.ChangePercentageSpinCount = perRow;
        Lottery::SetTotalLotteryCount(count);
        EXPECT_EQ(lottery.ChooseSlice(), slice) << perRow << " spins a row, " << count << " spun";
    }
}

TEST_F(ContinueTest, TheShippedTableKeepsWhatTheWheelPromises) {
    const auto table = FromJson<LotteryRewardData>(Resources::LoadText(Lottery::RemoteConfigKey));
    EXPECT_GT(table.LotteryCost, 0);
    ASSERT_EQ(std::ssize(table.Gifts), Lottery::SliceCount);
    ASSERT_FALSE(table.RewardPercentages.empty());
    for (const RewardPercentages& row : table.RewardPercentages)
        EXPECT_EQ(std::ssize(row.Percentages), Lottery::SliceCount);
    for (const economy::GiftClassList& slice : table.Gifts) {
        ASSERT_FALSE(slice.giftClasses.empty());
        // A slice holds either nothing but coins or no coins at all, and a gift that is not coins
        // comes singly.
        const bool isCoins = slice.giftClasses[0].giftType == GiftType::Coin;
        for (const economy::GiftClass& gift : slice.giftClasses) {
            EXPECT_EQ(gift.giftType == GiftType::Coin, isCoins);
            if (!isCoins) EXPECT_EQ(gift.amount, 1) << static_cast<int>(gift.giftType);
        }
    }
    // The last slice is the big prize of every fifth spin, so its contents are fixed: the extra
    // balls and a fireball.
    const auto& last = table.Gifts.back().giftClasses;
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].giftType, GiftType::GamePlayBooster_ExtraFiveBalls);
    EXPECT_EQ(last[1].giftType, GiftType::GamePlayBooster_Fireball);
}

TEST_F(ContinueTest, TheBonusPackResumesTheLevel) {
    Begin(0);
    Do("tap BuyBonusPack; until button Confirm; run 1; tap Confirm; until button Claim; run 2; tap Claim; run 5");
    ExpectPlaying(5);
    EXPECT_TRUE(StaticPlayerPref::IsAnyIAPlayOnBannerBought());
    Lose();
    // Having bought the pack once must not take it off the second screen or stop it from resuming
    // the level again.
    Do("tap Close; until popup PlayOnPopup; run 1");
    Do("tap BuyBonusPack; until button Confirm; run 1; tap Confirm; until button Claim; run 2; tap Claim; run 5");
    ExpectPlaying(5);
}

TEST_F(ContinueTest, ThePassBoughtOnTheContinuePopupResumesTheLevelWithFiveMoves) {
    using features::BattlePassManager;
    levelNumber = 40;
    Begin(0);
    BattlePassManager::Instance->SkipTutorial();
    Do("tap Close; until popup PlayOnPopup; run 1; tap ActivatePass; until popup BattlePassPurchase; until ready");
    EXPECT_EQ(Popups(), "PlayOnPopup BattlePassPurchase") << "over the continue popup, which would end the game";

    // The purchase fails first, and both popups must still be there in the same order, so that the
    // player can try again without losing the continue below.
    Do("service store fail; tap Buy; until button Confirm; run 1; tap Confirm; until popup PurchaseFail; run 1");
    Do("tap Continue; run 1");
    EXPECT_EQ(Popups(), "PlayOnPopup BattlePassPurchase");
    EXPECT_FALSE(BattlePassManager::IsPaidBattlePassBought());

    Do("service store ok; tap Buy; until button Confirm; run 1; tap Confirm; until popup BattlePassPurchaseClaim");
    Do("until ready; tap Continue");
    ExpectPlaying(5);
    EXPECT_TRUE(BattlePassManager::IsPaidBattlePassBought());
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive()) << "for good";
    EXPECT_EQ(Preferences::GetInt("PlayOnFirst"), 1);
}

TEST_F(ContinueTest, AFailedPurchaseLeavesEitherScreenAsItWas) {
    Begin(0);
    Do("service store fail");
    for (const char* screen : {"PlayOnWithLottery", "PlayOnPopup"}) {
        Do("tap BuyBonusPack; until button Confirm; run 1; tap Confirm; until popup PurchaseFail; run 1; tap Continue");
        Do("run 1");
        EXPECT_EQ(Popups(), screen);
        EXPECT_TRUE(Sees("BuyBonusPack"));
        // Escape moves the loop on: after the first round it leads to PlayOnPopup, after the
        // second it gives up, which the wait below the loop relies on.
        Do("key Escape; run 1");
    }
    Do("until popup GameOverSelectBooster");
    EXPECT_FALSE(StaticPlayerPref::IsAnyIAPlayOnBannerBought());
    EXPECT_EQ(gameplay::GameplayDataManager::Instance->RemainingMoves(), 0);
}

TEST_F(ContinueTest, TheBannerLastsAMinuteAndShrinksAfterTwoFailures) {
    Begin(0);
    EXPECT_TRUE(Sees("BuyBonusPack"));
    // One second past the minute. The time belongs to the banner and not to a screen, so the
    // second screen must not show it either.
    Do("run 61");
    EXPECT_FALSE(Sees("BuyBonusPack"));
    Do("tap Close; until popup PlayOnPopup; run 2");
    EXPECT_FALSE(Sees("BuyBonusPack"));
    for (int fail = 0; fail < 2; ++fail) PlayOnBannerController::Instance->OnPlayOnFail();
    EXPECT_EQ(PlayOnBannerController::GetInAppType(), store::InAppTypes::PlayOnSmallBonusPack);
    // 3725 seconds are 3600 + 2 * 60 + 5.
    EXPECT_EQ(PlayOnBannerController::GetFormattedTimerString(3725), "01:02:05");
}

}  // namespace
}  // namespace glimmer::popups
