#pragma once

#include <memory>

#include "features/reward_map/reward_map_index_provider.h"
#include "features/reward_map/reward_map_model.h"
#include "foundation/time/date_time_now_provider.h"

namespace glimmer::features {

/// When a reward map opens, runs out and is completed. Only a restart saves by itself.
class RewardMapController {
public:
    const int RewardLevelCount, RewardMapExpireHour;
    RewardMapModel RewardMapData;

    RewardMapController(RewardMapIndexProvider indexes, const IDateTimeNowProvider& clock,
                        std::unique_ptr<IDataProvider<RewardMapModel>> store, int levelCount, int expireHours);

    /// Never negative. Throws `std::out_of_range` for more than the open period: the clock has been set back, or the
    /// map was opened by a clock that was ahead.
    TimeSpan RemainingTime() const;
    /// For a clock known to be right: an end further off than that of a map opened now was dated by a clock that was
    /// ahead, and the map keeps no more than a map opened now. Saves; false if there was nothing to forgive.
    bool ForgiveEndDatedAhead();
    /// Throws `std::out_of_range` for a negative one.
    int CurrentRewardMapIndex() const;
    int MaxRewardIndex() const { return rewardMapIndexProvider.MaxRewardIndex(); }
    bool IsCurrentRewardMapCompleted() const;
    /// With `update`, a milestone `level` opens its map first.
    bool IsRewardMapAvailable(int level, bool update);

    void ControlRewardMapStatusUpdate(int level);
    /// Opens that map from its first level, for the full period.
    void UpdateRewardMapData(int newRewardIndex);
    /// Throws `std::out_of_range` unless `amount` is positive.
    void IncreaseProgress(int amount);
    /// A completed map stays so.
    void ResetProgress();
    void Save() { dataProvider->Save(RewardMapData); }

private:
    RewardMapIndexProvider rewardMapIndexProvider;
    const IDateTimeNowProvider* dateTimeNowProvider;
    std::unique_ptr<IDataProvider<RewardMapModel>> dataProvider;
};

}  // namespace glimmer::features
