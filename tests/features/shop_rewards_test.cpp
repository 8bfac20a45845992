/*
 * Plays the daily strip of three shop rewards through the real map and shop, and checks its draw
 * and its dates through the manager alone. The data model keeps the current step, the explanation
 * flag, the drawn indexes and the draw date in preferences, while the manager holds the drawn
 * steps in memory. Steps are numbered from 1 and taken in order, and a current step of 4 means
 * that all three are gone. A later day draws new steps, goes back to step 1 and clears the
 * explanation flag.
 */
#include "content/levels/level_system_finder.h"
#include "economy/wallet/gift_manager.h"
#include "features/shop_rewards/shop_rewards_banner.h"
#include "features/shop_rewards/shop_rewards_data_model.h"
#include "features/shop_rewards/shop_rewards_manager.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using Model = ShopRewardsDataModel;

class ShopRewards : public FeatureTest {
protected:
    static ShopRewardsManager& Shop() { return *ShopRewardsManager::Instance; }
    static const economy::GiftsStored& Wallet() { return economy::GiftManager::Instance->ActualUserGifts(); }
    // Searches the whole dump of the interface, so the text may stand in any view.
    bool Sees(std::string_view text) { return Do("ui").ToString().find(text) != std::string::npos; }

    /// The real map, with the strip's explanation behind it.
    void OnTheMap(int lastOpenedLevel) {
        Launch(lastOpenedLevel);
        // The flag is set before the map is entered, because a shop opened while the explanation
        // is due refuses the claims.
        Model::SetIsTutorialShown(true);
        Do("until button Play; tap Play; until scene Map; until ready 60");
    }
    void OpenTheShop() { Do("tap MoreCoins; until popup GemsShop; until ready"); }
    /// Counted gifts for the day's steps, so that the wallet shows what each claim gave.
    static void CountedGifts() {
        using enum economy::GiftType;
        // Only the gift of each step is replaced. Its RewardIndex stays, so the price of the
        // second step still comes from the offer that was drawn. Both callers do this before the
        // shop opens. The loop stops at the shorter of the two lists.
        const economy::GiftClass gifts[] = {{Coin, 15}, {GamePlayBooster_ColorBall, 3}, {Coin, 40}};
        for (std::size_t i = 0; i < Shop().RewardSteps.size() && i < std::size(gifts); ++i) {
            Shop().RewardSteps[i].ConsumableItemData = gifts[i];
        }
    }
    static int Held(const economy::GiftClass& gift) { return Wallet()[gift.giftType].IntValue; }
};

TEST_F(ShopRewards, AfterAWinAtItsOpeningLevelTheExplanationGivesTheFirstStepAway) {
    // A single row of one colour, which the one shot below wins.
    UseLevel(31, "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n");
    Do("set lastOpenedLevel int 30");
    Launch(30);
    Do("until button Play; tap Play; until scene Map; until ready 60");
    content::LevelSystemFinder::LoadDataFromLocal();
    ui::SceneController::Instance->GotoGame();
    Do("until scene game; until ready; shoot 0");
    Do("until status Win; until button Close; tap Close; until scene Map");
    // What else a player of level 31 meets on the way back is answered.
    GetThroughTo("ShopRewardTutorialStepOne");
    CountedGifts();
    Do("tap Continue; until popup ShopRewardTutorialStepTwo; until ready");
    // The explanation counts as shown once its second part is up, before the step is claimed.
    EXPECT_TRUE(Model::IsTutorialShown());
    EXPECT_EQ(State()["popups"].ToString(), R"(["GemsShop","ShopRewardTutorialStepTwo"])");

    const economy::GiftClass first = Shop().RewardSteps.at(0).ConsumableItemData;
    const int before = Held(first);
    Do("tap ClaimStep1; run 3; until ready 60");
    EXPECT_EQ(Held(first), before + first.amount);
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 2);
    EXPECT_EQ(TopPopup(), "MenuPlay") << "the shop closes behind the explanation, and the map goes on";
    const std::vector<Json> earned = Sent("earn_virtual_currency");
    ASSERT_FALSE(earned.empty());
    // The last event is the claim's; the win and the way back may have sent others before it.
    EXPECT_EQ(earned.back()["Source"].AsString(), "ShopRewards");
    EXPECT_EQ(earned.back()["RewardStep"].AsString(), "1");
}

TEST_F(ShopRewards, EachStepIsTakenByItsOwnRule) {
    // Ads fail from the start, so that the third step can first be refused for want of an ad, then
    // for want of a network, and be paid at the end.
    Do("service ads fail");
    OnTheMap(40);
    CountedGifts();
    OpenTheShop();
    ASSERT_EQ(Shop().GetRewardOrder(), (std::vector<std::string>{"Free", "Currency", "Rewarded"}));
    const auto& steps = Shop().RewardSteps;
    // The price is looked up in the pool by the drawn index, since the step itself now carries a
    // counted gift.
    const std::int64_t price = Shop()
                                   .GetShopRewards()
                                   .RewardPool.CurrencyRewardsPool.CurrencyPoolRewards.at(steps[1].RewardIndex)
                                   .VirtualCurrencyPrice;

    const int free = Held(steps[0].ConsumableItemData);
    Do("tap ClaimStep1; run 2");
    EXPECT_EQ(Held(steps[0].ConsumableItemData), free + steps[0].ConsumableItemData.amount);
    EXPECT_FALSE(Try("tap ClaimStep1")["ok"].AsBool()) << "a step is taken once";

    // One coin short of the price: the tap must leave both the step and the wallet as they were.
    // Setting the amount also wipes out the 15 coins from the first step.
    economy::GiftManager::Instance->SetGiftData(economy::GiftType::Coin, static_cast<int>(price) - 1);
    Do("tap ClaimStep2; run 0.3");
    EXPECT_TRUE(Sees("NOT ENOUGH STARS!"));
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 2);
    EXPECT_EQ(Wallet().coin, price - 1);

    economy::GiftManager::Instance->SetGiftData(economy::GiftType::Coin, static_cast<int>(price));
    // The bought gift is color balls, not coins, so paying the price does not disturb this count.
    const int bought = Held(steps[1].ConsumableItemData);
    Do("run 2; tap ClaimStep2; run 2");
    EXPECT_EQ(Wallet().coin, 0) << "a price equal to the coins held is paid";
    EXPECT_EQ(Held(steps[1].ConsumableItemData), bought + steps[1].ConsumableItemData.amount);
    EXPECT_EQ(Sent("spend_virtual_currency").size(), 1);

    Do("tap ClaimStep3; run 0.3");
    EXPECT_TRUE(Sees("Ads Not Ready Yet"));
    Do("network off; run 2; tap ClaimStep3; run 0.3");
    EXPECT_TRUE(Sees("No Internet Connection"));
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 3);

    // Read after the purchase emptied the wallet, so the 40 coins of the third step take it from 0
    // to 40.
    const int watched = Held(steps[2].ConsumableItemData);
    // The long run gives the connection and the ad time to be ready again before the tap.
    Do("network on; service ads ok; run 40; tap ClaimStep3; run 3; until ready 60");
    EXPECT_EQ(Held(steps[2].ConsumableItemData), watched + steps[2].ConsumableItemData.amount);
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 4);
    for (const char* step : {"ClaimStep1", "ClaimStep2", "ClaimStep3"}) {
        EXPECT_FALSE(Try(fmt::format("tap {}", step))["ok"].AsBool()) << "after the last step every one is taken";
    }
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(ShopRewards, AShopOpenAtMidnightStartsTheNextDayAtTheFirstStep) {
    OnTheMap(40);
    Model::SetShopRewardsCurrentStep(3);
    const std::int64_t left = ShopRewardsManager::RemainingTime();
    OpenTheShop();
    const std::string shown = Do("ui").ToString();
    bool countsDown = false;
    // Opening the shop takes some seconds, so the countdown may already be a little below the time
    // read before. Each value from left down to left - 5 is accepted.
    for (int passed = 0; passed < 6; ++passed) {
        countsDown |= shown.find(ShopRewardsTimer::GetFormattedRemainingTime(left - passed)) != std::string::npos;
    }
    EXPECT_TRUE(countsDown) << shown;

    // Goes five seconds past midnight with the shop still open; the short run then lets it notice
    // the new day.
    Skip(static_cast<int>(left) + 5);
    Do("run 2.5");
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 1);
    EXPECT_FALSE(Model::IsTutorialShown()) << "the new day explains the strip again";
    Do("tap ClaimStep1; run 2");
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 2) << "the views took the new day's steps";

    Do("tap Close; until ready");
    // The shop that was open over midnight still allowed the first claim. Only one opened afresh
    // holds the strip back for the explanation.
    OpenTheShop();
    EXPECT_FALSE(Try("tap ClaimStep2")["ok"].AsBool()) << "the strip waits for its explanation";
}

TEST_F(ShopRewards, TheCountdownShowsHoursOfTheDay) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"}, {1, "00:00:01"}, {86399, "23:59:59"}, {3600 + 61, "01:01:01"}, {-5, "00:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ShopRewardsTimer::GetFormattedRemainingTime(seconds), text);
}

TEST_F(ShopRewards, TheStripLastsUntilALaterDay) {
    Launch(30);
    Visit();
    // A copy, so that a new draw in the manager would show up as a difference.
    const auto drawn = Shop().RewardSteps;
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_EQ(drawn[1].StepIndex, 2);
    EXPECT_EQ(drawn[1].ConsumableItemData, Shop()
                                               .GetShopRewards()
                                               .RewardPool.CurrencyRewardsPool.CurrencyPoolRewards[drawn[1].RewardIndex]
                                               .ConsumableItem);
    Model::SetShopRewardsCurrentStep(3);

    // First a day back, then a day and 11 hours on, which is 11 hours after the start. Neither a
    // clock set back nor a later hour of the same day may draw again.
    for (const int seconds : {-Day, Day + 11 * Hour}) {
        Skip(seconds);
        Visit();
        EXPECT_EQ(Shop().RewardSteps, drawn);
        EXPECT_EQ(Model::ShopRewardsCurrentStep(), 3);
    }
    // About one hour is left, so the next Skip(Hour) with its visit crosses midnight. The
    // tolerance of 10 takes up the seconds that the visits use.
    EXPECT_NEAR(ShopRewardsManager::RemainingTime(), Hour, 10);

    const std::int64_t drawnAt = Model::GetParsedLogDate();
    Skip(Hour);
    Visit();
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 1);
    EXPECT_GT(Model::GetParsedLogDate(), drawnAt);

    Model::SetIsTutorialShown(true);
    Model::SetShopRewardsCurrentStep(4);
    // Reset does at once what a new day does: from step 4 with the explanation shown, back to step
    // 1 with a full draw.
    Shop().Reset();
    EXPECT_FALSE(Model::IsTutorialShown());
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 1);
    EXPECT_EQ(Shop().RewardSteps.size(), 3);
}

TEST_F(ShopRewards, StaleEntriesAreDrawnAgainWithoutGivingStepsBack) {
    Launch(30);
    Visit();
    Model::SetShopRewardsCurrentStep(3);
    // In turn: an index beyond its pool, four indexes for three steps, text that is no number, a
    // blank, and a date that cannot be read.
    const std::pair<const char*, const char*> cases[] = {{Model::RewardIndexesPref, "0-99-0"},
                                                         {Model::RewardIndexesPref, "0-0-0-0"},
                                                         {Model::RewardIndexesPref, "a-b"},
                                                         {Model::RewardIndexesPref, " "},
                                                         {Model::RewardSetDatePref, "today"}};
    for (const auto& [key, text] : cases) {
        Preferences::SetString(key, text);
        Shop().SetCurrentRewards();
        ASSERT_EQ(Shop().RewardSteps.size(), 3) << text;
        // The new draw must also be written back, or the stored indexes would stay stale. The
        // current step stays at 3, since going back would let claimed steps be taken twice.
        EXPECT_EQ(Model::GetRewardIndexes().at(1), Shop().RewardSteps[1].RewardIndex) << text;
        EXPECT_EQ(Model::ShopRewardsCurrentStep(), 3) << text;
    }
}

TEST_F(ShopRewards, ANewerRemoteRecordWinsAndOneWithNothingToGiveShowsNoStrip) {
    // The record has no pools, and Magic is no known kind of reward, so no step can be built from
    // its order.
    Serve("ShopRewards", R"({"version": 99, "data": {"OpeningLevel": 7, "RewardOrder": ["Free", "Magic"]}})");
    Launch(30);
    Visit();
    EXPECT_EQ(Shop().OpeningLevel(), 7);
    EXPECT_TRUE(Shop().RewardSteps.empty());
    EXPECT_EQ(Logged("has no gifts"), 1);
}

}  // namespace
}  // namespace glimmer::features
