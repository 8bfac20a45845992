/*
 * Checks the shop rewards and the daily events that the game loads from its resources, so that an
 * entry the game could not give out fails here. Both tests pass their gifts through one shared
 * check.
 */
#include "features/daily_event/daily_event_schedule.h"
#include "features/shop_rewards/shop_rewards_data.h"
#include "foundation/data/versioned_data.h"
#include "platform/storage/paths.h"
#include "tests/support/runtime_test.h"

namespace glimmer::features {
namespace {

using economy::GiftType;
using ShippedFeatureData = RuntimeTest;

// The less-than relies on the order of GiftType: adding or moving a member around SingleLife
// changes which gifts pass. The trace prints the gift as JSON, since one failed line would not
// tell which entry it was.
void ExpectFitToFly(const economy::GiftClass& gift) {
    SCOPED_TRACE(ToJson(gift));
    EXPECT_GT(gift.amount, 0);
    EXPECT_EQ(gift.unlimitedLifeType, economy::UnlimitedTimeType::minutes);
    EXPECT_LT(gift.giftType, GiftType::SingleLife);
    EXPECT_NE(gift.giftType, GiftType::GamePlayBooster_ExtraFiveBalls);
}

TEST_F(ShippedFeatureData, EveryShopRewardCanBeFlown) {
    // The pools are held by value, so the pointers taken in the loop refer to this local copy.
    const RewardsPool pools = VersionedData<ShopRewardsData>::LoadFromResources("ShopRewards").value().data.RewardPool;
    for (const RewardGroup* group : {&pools.FreeRewardsPool, &pools.VideoRewardsPool}) {
        EXPECT_FALSE(group->Rewards.empty());
        for (const auto& gift : group->Rewards) ExpectFitToFly(gift);
    }
    EXPECT_FALSE(pools.CurrencyRewardsPool.CurrencyPoolRewards.empty());
    for (const auto& offer : pools.CurrencyRewardsPool.CurrencyPoolRewards) {
        ExpectFitToFly(offer.ConsumableItem);
        EXPECT_GT(offer.VirtualCurrencyPrice, 0);
    }
}

TEST_F(ShippedFeatureData, EveryDayHasAnEventThatCanBeWon) {
    const auto schedule = FromJson<DailyEventRemoteData>(Resources::LoadText("dailyEventData"));
    ASSERT_TRUE(schedule.IsUsable());
    for (const NewEvent& event : schedule.events) {
        SCOPED_TRACE(event.startDateString);
        EXPECT_TRUE(event.Validate().first);
        EXPECT_NE(event.EventType(), NewDailyEventTypesPlaceHolder::collectFlower);
        // The event asked for at this one's end date is its successor. The last event needs an
        // answer with steps too, so the schedule may not run dry.
        const NewEvent& next = schedule.GetEventData(event.EndDate());
        EXPECT_GT(next.StepCount(), 0);
        EXPECT_NE(next.EventType(), event.EventType()) << "the two would share their progress";
        for (const NewEventStep& step : event.eventSteps) {
            EXPECT_GT(step.targetAmount, 0);
            for (const auto& gift : step.gift.giftClasses) ExpectFitToFly(gift);
        }
    }
}

}  // namespace
}  // namespace glimmer::features
