#pragma once

#include <functional>

namespace glimmer::ui {

/// Which map the player plays from, for the folders below the reward map. The reward map answers from the moment it
/// exists; until then the player is on the main map.
struct PlayedMap {
    /// The reward map is shown, or one of its levels is played.
    static inline std::function<bool()> onRewardMap = [] { return false; };
    /// The reward levels won so far. Asked only on the reward map.
    static inline std::function<int()> rewardProgress = [] { return 0; };
    /// The round of the reward map, and a new one. Both bring the reward map's manager into being.
    static inline std::function<int()> rewardIndex = [] { return 0; };
    static inline std::function<void(int index)> setRewardIndex = [](int) {};

    static bool OnRewardMap() { return onRewardMap(); }
};

}  // namespace glimmer::ui
