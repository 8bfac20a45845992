#pragma once

#include <string_view>

#include "features/shop_rewards/shop_rewards_data.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::features {

/// Draws the coin shop's strip of rewards once per local day. One for each scene.
class ShopRewardsManager final : public Component {
public:
    static constexpr const char* ShopRewardsFileName = "ShopRewards";

    static inline Ref<ShopRewardsManager> Instance;

    /// Empty until the record is loaded, and for a record with a step that has nothing to give.
    std::vector<ShopRewardsStepData> RewardSteps;
    Event<> OnShopRewardsReset;

    /// Beyond any level until the record is loaded.
    int OpeningLevel() const { return shopRewardsData.OpeningLevel; }
    const ShopRewardsData& GetShopRewards() const { return shopRewardsData; }
    const std::vector<std::string>& GetRewardOrder() const { return shopRewardsData.RewardOrder; }
    /// Null for an unknown kind.
    const RewardGroup* GetRewardPoolByType(std::string_view type) const;

    /// On a later day than that of the draw, this also goes back to the first step.
    static bool IsCurrentRewardExpired();
    /// Restores the day's steps, or draws them.
    void SetCurrentRewards();
    /// A new strip, from its first step and with its tutorial due.
    void Reset();
    /// Whole seconds to local midnight.
    static std::int64_t RemainingTime();

    void OnCreate() override;
    void OnStart() override;

private:
    void Load(bool fromRemote);
    std::vector<economy::GiftClass> GiftsOf(std::string_view type) const;

    ShopRewardsData shopRewardsData{.OpeningLevel = INT32_MAX};
};

}  // namespace glimmer::features
