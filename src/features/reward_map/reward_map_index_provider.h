#pragma once

#include <optional>

#include "platform/text/ordered_map.h"

namespace glimmer::features {

/// The milestone levels of the world map, and the reward map that each of them opens.
class RewardMapIndexProvider {
public:
    explicit RewardMapIndexProvider(int maxLevelCount = 10000);
    /// A table from milestone level to index, in place of the generated one. An empty one is generated after all.
    explicit RewardMapIndexProvider(OrderedMap<int, int> table);

    /// Nothing unless the level is a milestone.
    std::optional<int> TryGetRewardIndex(int level) const;
    int MaxRewardIndex() const;
    int FirstMilestoneLevel() const { return rewardMapIndexDic.begin()->first; }
    const OrderedMap<int, int>& Table() const { return rewardMapIndexDic; }

private:
    OrderedMap<int, int> rewardMapIndexDic;
};

}  // namespace glimmer::features
