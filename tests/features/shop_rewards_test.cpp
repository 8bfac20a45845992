#include "features/shop_rewards/shop_rewards_data_model.h"
#include "features/shop_rewards/shop_rewards_manager.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using Model = ShopRewardsDataModel;

class ShopRewards : public FeatureTest {
protected:
    static ShopRewardsManager& Shop() { return *ShopRewardsManager::Instance; }
};

TEST_F(ShopRewards, TheStripLastsUntilALaterDay) {
    Launch(30);
    Visit();
    const auto drawn = Shop().RewardSteps;
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_EQ(drawn[1].StepIndex, 2);
    EXPECT_EQ(drawn[1].ConsumableItemData, Shop()
                                               .GetShopRewards()
                                               .RewardPool.CurrencyRewardsPool.CurrencyPoolRewards[drawn[1].RewardIndex]
                                               .ConsumableItem);
    Model::SetShopRewardsCurrentStep(3);

    for (const int seconds : {-Day, Day + 11 * Hour}) {
        Skip(seconds);
        Visit();
        EXPECT_EQ(Shop().RewardSteps, drawn);
        EXPECT_EQ(Model::ShopRewardsCurrentStep(), 3);
    }
    EXPECT_NEAR(ShopRewardsManager::RemainingTime(), Hour, 10);

    const std::int64_t drawnAt = Model::GetParsedLogDate();
    Skip(Hour);
    Visit();
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 1);
    EXPECT_GT(Model::GetParsedLogDate(), drawnAt);

    Model::SetIsTutorialShown(true);
    Model::SetShopRewardsCurrentStep(4);
    Shop().Reset();
    EXPECT_FALSE(Model::IsTutorialShown());
    EXPECT_EQ(Model::ShopRewardsCurrentStep(), 1);
    EXPECT_EQ(Shop().RewardSteps.size(), 3);
}

TEST_F(ShopRewards, StaleEntriesAreDrawnAgainWithoutGivingStepsBack) {
    Launch(30);
    Visit();
    Model::SetShopRewardsCurrentStep(3);
    const std::pair<const char*, const char*> cases[] = {{Model::RewardIndexesPref, "0-99-0"},
                                                         {Model::RewardIndexesPref, "0-0-0-0"},
                                                         {Model::RewardIndexesPref, "a-b"},
                                                         {Model::RewardIndexesPref, " "},
                                                         {Model::RewardSetDatePref, "today"}};
    for (const auto& [key, text] : cases) {
        Preferences::SetString(key, text);
        Shop().SetCurrentRewards();
        ASSERT_EQ(Shop().RewardSteps.size(), 3) << text;
        EXPECT_EQ(Model::GetRewardIndexes().at(1), Shop().RewardSteps[1].RewardIndex) << text;
        EXPECT_EQ(Model::ShopRewardsCurrentStep(), 3) << text;
    }
}

TEST_F(ShopRewards, ANewerRemoteRecordWinsAndOneWithNothingToGiveShowsNoStrip) {
    Serve("ShopRewards", R"({"version": 99, "data": {"OpeningLevel": 7, "RewardOrder": ["Free", "Magic"]}})");
    Launch(30);
    Visit();
    EXPECT_EQ(Shop().OpeningLevel(), 7);
    EXPECT_TRUE(Shop().RewardSteps.empty());
    EXPECT_EQ(Logged("has no gifts"), 1);
}

}  // namespace
}  // namespace glimmer::features
