#pragma once

#include <optional>
#include <string>

/// What reports and logs read from parts of the game that may be absent, kept here so that only one file knows them.
namespace glimmer::services::facts {

struct RewardMapPlace {
    int rewardIndex = 0, progress = 0;
};

struct Score {
    int points = 0, stars = 0;
};

Score LevelScore();
std::string OpenLevelType();
/// Nothing unless the player is on the reward map.
std::optional<RewardMapPlace> RewardMap();
std::optional<int> CrownNumber();
int SegmentID();
/// The pre-level boosters that are switched on.
bool IsAimOn();
bool IsExtraSwitchOn();
bool IsRewardedBoostClaimed();

}  // namespace glimmer::services::facts
