#include "gameplay/level/gameplay_data_manager.h"

#include "features/crown/crown_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/level_initializer.h"
#include "platform/runtime/time.h"

namespace glimmer::gameplay {

void GameplayDataManager::OnStart() {
    SetRemainingMoves(LevelInitializer::Instance->levelInfo.MoveLimit);
    CurrentLevel = features::RewardMapManager::IsOnRewardMap()
                       ? features::RewardMapManager::Instance()->RewardMapData().progress + 1
                       : StaticPlayerPref::OpenLevel();
    PreviousCrownNumber = features::CrownManager::CrownNumber();
    if (StaticPlayerPref::LastOpenedLevel() < StaticPlayerPref::OpenLevel()) ++PlayAttempt;
}

void GameplayDataManager::LateUpdate() {
    GameTimeCount += Time::Delta();
}

}  // namespace glimmer::gameplay
