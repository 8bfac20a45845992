#include "gameplay/level/gameplay_data_manager.h"

#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/level_initializer.h"
#include "platform/runtime/time.h"

namespace glimmer::gameplay {

void GameplayDataManager::OnStart() {
    SetRemainingMoves(LevelInitializer::Instance->levelInfo.MoveLimit);
    CurrentLevel = StaticPlayerPref::OpenLevel();
    if (StaticPlayerPref::LastOpenedLevel() < StaticPlayerPref::OpenLevel()) ++PlayAttempt;
}

void GameplayDataManager::LateUpdate() {
    GameTimeCount += Time::Delta();
}

}  // namespace glimmer::gameplay
