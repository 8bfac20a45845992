/*
 * Sets up the attempt's counters when the level starts and adds up its playing time frame by
 * frame.
 */
#include "gameplay/level/gameplay_data_manager.h"

#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/level/level_initializer.h"
#include "platform/runtime/time.h"
#include "ui/scenes/played_level.h"
#include "ui/scenes/played_map.h"

namespace glimmer::gameplay {

void GameplayDataManager::OnStart() {
    // Needs `LevelInitializer` to have loaded the level already, as `MoveLimit` is 0 until then.
    SetRemainingMoves(LevelInitializer::Instance->levelInfo.MoveLimit);
    CurrentLevel = PlayedLevel();
    PreviousCrownNumber = ui::PlayedLevel::crownNumber();
    // With 7 as the last opened level and 8 as the open one this start counts; with 8 and 8 it
    // doesn't.
    if (StaticPlayerPref::LastOpenedLevel() < StaticPlayerPref::OpenLevel()) ++PlayAttempt;
}

void GameplayDataManager::LateUpdate() {
    GameTimeCount += Time::Delta();
}

}  // namespace glimmer::gameplay
