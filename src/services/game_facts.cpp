/*
 * Answers questions about the running game by reading the managers and static state that own each
 * fact, and keeps nothing itself. The score, reward map and crown answers also cover the case that
 * there is none, with zeros or an empty optional.
 */
#include "services/game_facts.h"

#include "content/levels/level_system_finder.h"
#include "content/segmentation/segmentation_controller.h"
#include "features/crown/crown_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "gameplay/score/score_manager.h"
#include "popups/tutorials/pre_level/pre_tutorial.h"
#include "shooting/boosters/boost_variables.h"

namespace glimmer::services::facts {

Score LevelScore() {
    const auto score = gameplay::ScoreManager::Instance;
    return score ? Score{score->totalScore, score->passedThreshold} : Score{};
}

std::string OpenLevelType() {
    return EnumName(content::LevelSystemFinder::LevelTypeEnum);
}

std::optional<RewardMapPlace> RewardMap() {
    // This test comes before the map's data is fetched here, so off the reward map the lines below
    // never run.
    if (!features::RewardMapManager::IsOnRewardMap()) return std::nullopt;
    const features::RewardMapModel& map = features::RewardMapManager::Instance()->RewardMapData();
    return RewardMapPlace{map.rewardIndex, map.progress};
}

std::optional<int> CrownNumber() {
    // An empty result means that there is no crown manager, which differs from crown number 0.
    return features::CrownManager::Instance ? std::optional(features::CrownManager::CrownNumber()) : std::nullopt;
}

int SegmentID() {
    return content::SegmentationController::CurrentSegmentID();
}

bool IsAimOn() {
    return shooting::BoostVariables::AimBoost();
}

bool IsExtraSwitchOn() {
    return shooting::BoostVariables::ExtraSwitchBallsBoost();
}

bool IsRewardedBoostClaimed() {
    return popups::PreTutorial::RewardButton;
}

}  // namespace glimmer::services::facts
