#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/event.h"

namespace glimmer::features {

/// The player's stored way along the day's strip.
class ShopRewardsDataModel {
public:
    static constexpr const char* CurrentStepPref = "ShopRewardsCurrentStep";
    static constexpr const char* RewardSetDatePref = "ShopRewardsRewardSetDate";
    static constexpr const char* RewardIndexesPref = "ShopRewardsRewardIndexes";
    static constexpr const char* TutorialShownPref = "ShopRewardsTutorialShown";

    /// After every write of the step or the tutorial flag.
    static inline Event<> OnStepChanged;

    /// The step that can be taken now, from 1.
    static int ShopRewardsCurrentStep();
    static void SetShopRewardsCurrentStep(int step);

    /// The last draw, in Unix seconds; 0 for none, or for a text that is no instant.
    static std::int64_t GetParsedLogDate();
    static void SetShopRewardsRewardSetDate(std::int64_t seconds);

    /// Three zeros if none are stored. A piece that is no number reads as -1, which fits no pool.
    static std::vector<int> GetRewardIndexes();
    static void SetRewardIndexes(const std::vector<int>& indexes);

    static bool IsTutorialShown();
    static void SetIsTutorialShown(bool value);
};

}  // namespace glimmer::features
