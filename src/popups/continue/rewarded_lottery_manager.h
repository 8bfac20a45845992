#pragma once

#include <vector>

#include "economy/gifts/gift_class.h"
#include "platform/runtime/component.h"

namespace glimmer::popups {

struct RewardPercentages {
    /// One weight for each slice.
    std::vector<int> Percentages;
    GLIMMER_JSON_FIELDS(Percentages)
};

struct LotteryRewardData {
    int LotteryCost = 0;
    /// How many spins use a row of weights before the next row applies.
    int ChangePercentageSpinCount = 0;
    /// By slice. The last is the big prize.
    std::vector<economy::GiftClassList> Gifts;
    std::vector<popups::RewardPercentages> RewardPercentages;
    GLIMMER_JSON_FIELDS(LotteryCost, ChangePercentageSpinCount, Gifts, RewardPercentages)
};

/// The lottery's prizes and odds. There is one for each attempt at a level, whose first spin is paid by an ad.
class RewardedLotteryManager final : public Component {
public:
    static inline Ref<RewardedLotteryManager> Instance;
    static constexpr const char* RemoteConfigKey = "playOnLotteryRewards";
    static constexpr int SliceCount = 8, BigPrizeSpinCount = 5;

    /// Always has a gift for every slice.
    LotteryRewardData RewardData;
    int lotteryUsedCount = 0;

    /// Spins since the last guaranteed big prize.
    static int TotalLotteryCount();
    static void SetTotalLotteryCount(int count);
    /// 0 when the next spin is the guaranteed one.
    static int SpinsBeforeBigPrize();
    /// The slice that a `roll` from 0 to 99 falls on. A bad row, or what its weights leave over, gives the first.
    static int GetIndexWithWeights(const std::vector<int>& weights, int roll);

    int ChooseSlice() const;
    void CountSpin();

    void OnCreate() override;
    void OnStart() override;

private:
    void UseRemoteData();
};

}  // namespace glimmer::popups
