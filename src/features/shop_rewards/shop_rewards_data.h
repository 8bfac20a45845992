#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/gifts/gift_class.h"

namespace glimmer::features {

struct RewardGroup {
    std::vector<economy::GiftClass> Rewards;
    GLIMMER_JSON_FIELDS(Rewards)
};

/// A gift for coins.
struct CurrencyPoolRewards {
    economy::GiftClass ConsumableItem;
    std::int64_t VirtualCurrencyPrice = 0;
    /// In percent; only shown.
    float Discount = 0;
    GLIMMER_JSON_FIELDS(ConsumableItem, VirtualCurrencyPrice, Discount)
};

/// Its plain `Rewards` are never drawn.
struct CurrencyRewardGroup : RewardGroup {
    std::vector<features::CurrencyPoolRewards> CurrencyPoolRewards;
    GLIMMER_JSON_FIELDS(Rewards, CurrencyPoolRewards)
};

struct RewardsPool {
    RewardGroup FreeRewardsPool;
    CurrencyRewardGroup CurrencyRewardsPool;
    RewardGroup VideoRewardsPool;
    GLIMMER_JSON_FIELDS(FreeRewardsPool, CurrencyRewardsPool, VideoRewardsPool)
};

/// The shipped values are assets/data/ShopRewards.json.
struct ShopRewardsData {
    int OpeningLevel = 0;
    RewardsPool RewardPool;
    /// The kind of each step: "Free", "Currency" or "Rewarded".
    std::vector<std::string> RewardOrder;
    GLIMMER_JSON_FIELDS(OpeningLevel, RewardPool, RewardOrder)
};

/// One step of the day's strip.
struct ShopRewardsStepData {
    /// From 1.
    int StepIndex = 0;
    /// In the pool of the step's kind.
    int RewardIndex = 0;
    economy::GiftClass ConsumableItemData;

    bool operator==(const ShopRewardsStepData&) const = default;
};

}  // namespace glimmer::features
