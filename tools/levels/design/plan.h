#pragma once

#include "tools/levels/design/level.h"

namespace glimmer::levels {

inline constexpr int LastBeginnerLevel = 20, HandMadeLevels = 60, MapLevels = 10'000;
inline constexpr int RewardSets = 97, LevelsInRewardSet = 10;
/// The reward map's levels are numbered on from the map's, set by set.
inline constexpr int AllLevels = MapLevels + RewardSets * LevelsInRewardSet;

constexpr int RewardLevel(int set, int level) {
    return MapLevels + set * LevelsInRewardSet + level;
}

/// What a generated level is to be, by its place in the game.
struct Plan {
    ModeGame mode = ModeGame::Vertical;
    LevelType type = LevelType::Normal;
    /// 0 just after a hard level, rising to 1 at the next.
    float tension = 0;
};

Plan PlanOf(int number);

/// The share of its tries that the bot should win.
float WantedWinRate(int number, LevelType type);

}  // namespace glimmer::levels
