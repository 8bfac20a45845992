/*
 * Holds the prize table, picks the winning slice and keeps the count that leads to the guaranteed
 * big prize. The local table is loaded on creation, and a valid remote one may replace it later.
 * ChooseSlice only reads the count, so CountSpin has to follow once the prize is delivered. The
 * total lives in the preferences, while lotteryUsedCount lives in this object.
 */
#include "popups/continue/rewarded_lottery_manager.h"

#include <algorithm>

#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/storage/paths.h"
#include "services/config/fire_events.h"

namespace glimmer::popups {

using services::FireEvents;

int RewardedLotteryManager::TotalLotteryCount() {
    return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::TotalPlayOnLotteryCount);
}

void RewardedLotteryManager::SetTotalLotteryCount(int count) {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::TotalPlayOnLotteryCount, count);
}

int RewardedLotteryManager::SpinsBeforeBigPrize() {
    // A count of 0 gives 4 and a count of 4 gives 0, so the fifth spin is the guaranteed one.
    return std::max(BigPrizeSpinCount - TotalLotteryCount() - 1, 0);
}

int RewardedLotteryManager::GetIndexWithWeights(const std::vector<int>& weights, int roll) {
    if (std::ssize(weights) != SliceCount) {
        Log::Info("PlayOnLottery | Provided weight array was not the correct size");
        return 0;
    }
    Log::Info("Weight index is: {}", roll);
    std::int64_t sum = 0;
    // Adds up the weights until the sum passes the roll. With weights starting 10, 20, a roll of
    // 25 fails against 10 and hits at 30, giving slice 1. The 64-bit sum keeps large weights from
    // overflowing.
    const auto hit = std::ranges::find_if(weights, [&](int weight) { return roll < (sum += weight); });
    const int slice = hit == weights.end() ? 0 : static_cast<int>(hit - weights.begin());
    Log::Info("Returned slice index is: {}", slice);
    return slice;
}

int RewardedLotteryManager::ChooseSlice() const {
    const auto& rows = RewardData.RewardPercentages;
    const int spinsPerRow = RewardData.ChangePercentageSpinCount;
    const int lastRow = std::max(static_cast<int>(rows.size()) - 1, 0);
    // With 2 spins per row, a count of 3 uses row 1. Counts past the table stay on the last row,
    // and the zero test avoids a division by zero.
    const int row = spinsPerRow == 0 ? 0 : std::clamp(TotalLotteryCount() / spinsPerRow, 0, lastRow);
    Log::Info("RewardPercentages Index : {0}", row);
    if (SpinsBeforeBigPrize() == 0) return SliceCount - 1;
    return GetIndexWithWeights(rows.empty() ? std::vector<int>() : rows[row].Percentages, Random::Range(0, 100));
}

void RewardedLotteryManager::CountSpin() {
    // Only the guaranteed spin restarts the count. A big prize won by weight doesn't.
    SetTotalLotteryCount(SpinsBeforeBigPrize() == 0 ? 0 : TotalLotteryCount() + 1);
    ++lotteryUsedCount;
}

void RewardedLotteryManager::OnCreate() {
    if (ClaimSlot(Instance)) RewardData = FromJson<LotteryRewardData>(Resources::LoadText(RemoteConfigKey));
}

void RewardedLotteryManager::OnStart() {
    FireEvents::WhenFetched(this, [this](bool isSuccessful) {
        if (isSuccessful) UseRemoteData();
    });
}

void RewardedLotteryManager::UseRemoteData() {
    try {
        const auto remote = FireEvents::RemoteConfigGetValue<LotteryRewardData>(RemoteConfigKey);
        if (!remote) return;
        const auto isEmpty = [](const economy::GiftClassList& slice) { return slice.giftClasses.empty(); };
        // Checked before the assignment because a spin reads the first gift of its slice. Weights
        // aren't checked, since GetIndexWithWeights handles a row of the wrong size.
        if (std::ssize(remote->Gifts) < SliceCount || std::ranges::any_of(remote->Gifts, isEmpty)) {
            return Log::Error("{} lacks a gift for some slice; the local table stays.", RemoteConfigKey);
        }
        RewardData = *remote;
    } catch (const std::exception& error) {
        Log::Error("{} can't be read; the local table stays. {}", RemoteConfigKey, error.what());
    }
}

}  // namespace glimmer::popups
