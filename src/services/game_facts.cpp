#include "services/game_facts.h"

namespace glimmer::services::facts {

Score LevelScore() {
    return {};
}

std::string OpenLevelType() {
    return "Normal";
}

std::optional<RewardMapPlace> RewardMap() {
    return std::nullopt;
}

std::optional<int> CrownNumber() {
    return std::nullopt;
}

int SegmentID() {
    return 0;
}

bool IsAimOn() {
    return false;
}

bool IsExtraSwitchOn() {
    return false;
}

bool IsRewardedBoostClaimed() {
    return false;
}

}  // namespace glimmer::services::facts
