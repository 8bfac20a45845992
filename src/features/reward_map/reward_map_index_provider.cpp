/*
 * Builds or takes over the table from milestone level to reward map index and looks indexes up in
 * it. The generating constructor extends five fixed entries in steps of 50 levels.
 */
#include "features/reward_map/reward_map_index_provider.h"

#include <algorithm>

namespace glimmer::features {
namespace {

constexpr int LevelsBetweenMilestones = 50;
/// Up to this index a map has three milestones, and two after it.
constexpr int LastEarlyIndex = 10, EarlyMilestones = 3, LateMilestones = 2;

}  // namespace

RewardMapIndexProvider::RewardMapIndexProvider(int maxLevelCount)
    : rewardMapIndexDic{{40, 1}, {100, 1}, {140, 2}, {170, 2}, {200, 2}} {
    // Growth goes on from level 200 and index 3: 250, 300 and 350 open map 3, and map 10 ends at
    // 1400 even if `maxLevelCount` is lower.
    int level = std::prev(rewardMapIndexDic.end())->first;
    for (int index = MaxRewardIndex() + 1; index <= LastEarlyIndex || level < maxLevelCount; ++index) {
        const bool isEarly = index <= LastEarlyIndex;
        for (int left = isEarly ? EarlyMilestones : LateMilestones; left > 0; --left) {
            // A late map may get a single milestone: with a maximum of 1420, map 11 has only 1450.
            if (!isEarly && level >= maxLevelCount) return;
            level += LevelsBetweenMilestones;
            rewardMapIndexDic.emplace(level, index);
        }
    }
}

RewardMapIndexProvider::RewardMapIndexProvider(OrderedMap<int, int> table) : rewardMapIndexDic(std::move(table)) {
    if (rewardMapIndexDic.empty()) *this = RewardMapIndexProvider();
}

std::optional<int> RewardMapIndexProvider::TryGetRewardIndex(int level) const {
    const auto found = rewardMapIndexDic.find(level);
    return found == rewardMapIndexDic.end() ? std::nullopt : std::optional(found->second);
}

int RewardMapIndexProvider::MaxRewardIndex() const {
    int highest = 0;
    for (const auto& [level, index] : rewardMapIndexDic) highest = std::max(highest, index);
    return highest;
}

}  // namespace glimmer::features
