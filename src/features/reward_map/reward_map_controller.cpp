/*
 * Keeps the state of one timed reward map in `RewardMapData`, read from the store on construction.
 * A milestone level goes through `ControlRewardMapStatusUpdate`, which decides whether
 * `UpdateRewardMapData` starts a map; availability then depends on the time left and the progress.
 * Progress changes stay in memory until `Save`, while a restart or a forgiven end is stored at
 * once.
 */
#include "features/reward_map/reward_map_controller.h"

#include <algorithm>
#include <stdexcept>

namespace glimmer::features {

// `RewardMapData` is declared before `dataProvider`, so `Fetch` runs while `store` still holds the
// provider; swapping those members would dereference a null pointer. The clock is kept as a plain
// pointer and must outlive the controller.
RewardMapController::RewardMapController(RewardMapIndexProvider indexes, const IDateTimeNowProvider& clock,
                                         std::unique_ptr<IDataProvider<RewardMapModel>> store, int levelCount,
                                         int expireHours)
    : RewardLevelCount(levelCount),
      RewardMapExpireHour(expireHours),
      RewardMapData(store->Fetch()),
      rewardMapIndexProvider(std::move(indexes)),
      dateTimeNowProvider(&clock),
      dataProvider(std::move(store)) {}

TimeSpan RewardMapController::RemainingTime() const {
    const TimeSpan span = RewardMapData.expireTime - dateTimeNowProvider->UtcNow();
    // Strictly greater, so a map opened this instant, with exactly the full period left, passes.
    if (span.TotalHours() > RewardMapExpireHour) {
        throw std::out_of_range(fmt::format("remainingTime: remaining time ({}:{}:{}): can not be greater than {}hour.",
                                            static_cast<int>(span.TotalHours()), span.Minutes(), span.Seconds(),
                                            RewardMapExpireHour));
    }
    return std::max(span, TimeSpan::Zero());
}

bool RewardMapController::ForgiveEndDatedAhead() {
    const DateTime latest = dateTimeNowProvider->UtcNow().AddHours(RewardMapExpireHour);
    if (RewardMapData.expireTime <= latest) return false;
    RewardMapData.expireTime = latest;
    // Or each start would grant the whole period again.
    Save();
    return true;
}

int RewardMapController::CurrentRewardMapIndex() const {
    const int index = RewardMapData.rewardIndex;
    if (index < 0) throw std::out_of_range(fmt::format("index ({}): can not be negative.", index));
    return index;
}

bool RewardMapController::IsCurrentRewardMapCompleted() const {
    return RewardMapData.progress >= RewardLevelCount && RewardMapData.rewardIndex > 0;
}

bool RewardMapController::IsRewardMapAvailable(int level, bool update) {
    if (update) ControlRewardMapStatusUpdate(level);
    return RemainingTime() != TimeSpan::Zero() && RewardMapData.progress != RewardLevelCount;
}

// With the generated table, finishing map 2 after level 140 makes 170 and 200 do nothing, while
// 250 opens map 3. An unfinished map 2 starts over at 170, with progress 0 and a new end.
void RewardMapController::ControlRewardMapStatusUpdate(int level) {
    const auto index = rewardMapIndexProvider.TryGetRewardIndex(level);
    if (!index) return;
    // A later milestone of the same map is a second chance, not a second gift.
    if (IsCurrentRewardMapCompleted() && CurrentRewardMapIndex() >= *index) return;
    UpdateRewardMapData(*index);
}

void RewardMapController::UpdateRewardMapData(int newRewardIndex) {
    RewardMapData = {.expireTime = dateTimeNowProvider->UtcNow().AddHours(RewardMapExpireHour),
                     .progress = 0,
                     .rewardIndex = newRewardIndex};
    Save();
}

void RewardMapController::IncreaseProgress(int amount) {
    if (amount <= 0) throw std::out_of_range(fmt::format("amount ({}): must be positive.", amount));
    // Widened so that a huge amount cannot overflow before the clamp; with 10 levels, 9 plus 3
    // ends at 10.
    const std::int64_t raised = std::int64_t{RewardMapData.progress} + amount;
    RewardMapData.progress = static_cast<int>(std::clamp<std::int64_t>(raised, 0, RewardLevelCount));
}

void RewardMapController::ResetProgress() {
    if (!IsCurrentRewardMapCompleted()) RewardMapData.progress = 0;
}

}  // namespace glimmer::features
