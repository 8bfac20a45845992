/*
 * Checks how the wallet loads, changes, saves and displays gifts. Each test stores preferences
 * first, calls Launch to load them, and then compares three views: the actual gifts, the displayed
 * ones and the stored values. Changes go in directly or through a Transaction, and the display
 * follows at once unless automatic updating is switched off.
 */
#include "economy/wallet/gem_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "tests/economy/economy_test.h"

namespace glimmer::economy {
namespace {

using enum GiftType;
using Key = PlayerPrefsEnums;
using WalletTest = EconomyTest;

TEST_F(WalletTest, BadStoredValuesLoadAsNothingAndSpoilNoLaterSave) {
    Store(Key::Gems, -7);
    Store(Key::FireBallBoost, 4);
    Store(Key::UnlimitedTimeEndDate, "soon");
    Store(Key::ExtraSwitchBallsBoostSavedTime, "999999999999999999");
    StoreTime(Key::AimBoostSavedTime, 600);
    Launch();

    EXPECT_EQ(Actual().gamePlayBoosterFireball, 4);
    EXPECT_EQ(Actual().UnlimitedLife(), DateTime::UnixEpoch());
    EXPECT_EQ(Actual().UnlimitedMenuPlayBoosterExtraSwitchBall(), DateTime::UnixEpoch());
    EXPECT_GT(Actual().UnlimitedMenuPlayBoosterAimBoost(), DateTime::UtcNow());
    // Starting from nothing gives 3, where a balance of -7 carried along would have given -4.
    Wallet().AddGiftData(Coin, 3);
    EXPECT_EQ(Stored(Key::Gems), 3);
}

TEST_F(WalletTest, SpendingTooMuchChangesNothing) {
    Store(Key::Gems, 50);
    Launch();
    const GiftsStored before = Actual();

    // The direct call throws, while the transaction below reports the same kind of refusal by
    // returning false.
    EXPECT_THROW(Wallet().RemoveGiftData(Coin, 51), GiftsStored::InvalidGiftStateException);
    {
        GiftManager::Transaction purchase;
        purchase.Gifts().coin -= 100;
        // These two changes are valid by themselves, but they share a transaction with coins that
        // would fall to 50 - 100 = -50, so they are dropped too.
        purchase.Gifts().Add(GamePlayBooster_ColorBall, 3);
        purchase.Gifts().SetRemoveAds(true);
        EXPECT_FALSE(purchase.Commit());
    }

    EXPECT_EQ(Actual(), before);
    EXPECT_EQ(Displayed(), before);
    EXPECT_EQ(Stored(Key::Gems), 50);
    EXPECT_EQ(Stored(Key::ColorBallBoost), 0);
    EXPECT_EQ(Logged("Exception during gift transaction: Invalid gift (Coin=-50)"), 1);
    EXPECT_EQ(Logged("Gift transaction aborted"), 1);
}

// A reward beyond what a count can hold fills it and is taken whole otherwise: refused, a paid one would come back at
// every start and a level's win would pay nothing.
TEST_F(WalletTest, ACountThatWouldWrapStopsAtTheTop) {
    constexpr int Most = std::numeric_limits<int>::max();
    Store(Key::Gems, Most - 5);
    Launch();

    // The sum would be one above the largest int, so the count stops at the largest.
    Wallet().AddGiftData(Coin, 6);
    EXPECT_EQ(Actual().coin, Most);
    GiftManager::Transaction reward;
    reward.Gifts().Add(GiftCollection(GiftClassList{{{GamePlayBooster_Fireball, 1}, {Coin, 10}}}));
    EXPECT_TRUE(reward.Commit());
    EXPECT_EQ(Stored(Key::Gems), Most);
    EXPECT_EQ(Stored(Key::FireBallBoost), 1);
    // A full count can still be spent from.
    GemManager::SetGems(GemManager::Gems() - 100);
    EXPECT_EQ(Stored(Key::Gems), Most - 100);
    EXPECT_EQ(Logged("Invalid gift"), 0);
}

TEST_F(WalletTest, ATransactionAppliesOnce) {
    Launch();
    GiftManager::Transaction gift;
    gift.Gifts().coin += 100;
    EXPECT_TRUE(gift.Commit());
    GemManager::SetGems(GemManager::Gems() - 30);
    // The second Commit reports success but does nothing: 0 + 100 - 30 stays 70, neither raised to
    // 170 nor put back to 100.
    EXPECT_TRUE(gift.Commit());
    EXPECT_EQ(Stored(Key::Gems), 70);
}

TEST_F(WalletTest, FrozenCountersFollowTheLandingsAndThenCatchUp) {
    Store(Key::Gems, 100);
    Launch();
    std::vector<int> shown;
    Wallet().OnDisplayValuesUpdated.Subscribe(this, [&](const GiftsStored& gifts) { shown.push_back(gifts.coin); });

    // From here the save runs ahead of the display: 200 coins are stored at once while the counter
    // still shows 100.
    Wallet().SetAutoUpdateEnabled(false);
    Wallet().AddGiftData(GiftCollection(GiftClassList{{{Coin, 100}, {UnlimitedLife, 30}}}));
    EXPECT_EQ(Stored(Key::Gems), 200);
    EXPECT_EQ(Displayed().coin, 100);

    // Halfway from 100 to 200 is the 150 seen below. Unlimited life is held at the start of its
    // way, so it is not active yet.
    Wallet().InterpolateGifts(Coin, 0.5f);
    Wallet().InterpolateGifts(UnlimitedLife, 0);
    Wallet().CallDisplayValuesUpdated();
    EXPECT_FALSE(LifeManager::UnlimitedLifeActive());

    Wallet().SetAutoUpdateEnabled(true);
    // Two updates in all: the one called for by hand and the one from switching automatic updating
    // on again. Adding and interpolating raised none.
    EXPECT_EQ(shown, (std::vector{150, 200}));
    EXPECT_TRUE(LifeManager::UnlimitedLifeActive());
}

TEST_F(WalletTest, HandlersNeitherRaiseAgainNorThrowAtTheGiver) {
    Launch();
    int calls = 0;
    Wallet().OnDisplayValuesUpdated.Subscribe(this, [&](const GiftsStored&) {
        ++calls;
        // The coin added from inside the handler counts but raises no second event. Two gifts of
        // 10 and two nested coins make 22, with only two calls.
        Wallet().AddGiftData(Coin, 1);
        throw std::runtime_error("broken counter");
    });
    // Each throw is caught and logged instead of reaching the caller, and both are announced here
    // beforehand as expected faults.
    expectedFaults = 2;
    Wallet().AddGiftData(Coin, 10);
    Wallet().AddGiftData(Coin, 10);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Displayed().coin, 22);
    EXPECT_EQ(Logged("Exception during updating gift display values: broken counter"), 2);
}

TEST_F(WalletTest, SavingCapsTheLivesAndNeverBringsAdsBack) {
    Launch();
    // Set in the preference itself and not through the wallet, so the save below must leave it
    // standing.
    StaticPlayerPref::SetRemoveAdsActive(true);
    Wallet().SetGiftData(SingleLife, 7);
    EXPECT_EQ(Actual().singleLife, 7);
    EXPECT_EQ(Stored(Key::Lifes), 5);
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive());
}

}  // namespace
}  // namespace glimmer::economy
