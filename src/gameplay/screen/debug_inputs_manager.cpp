/*
 * Polls the testers' keys on each update and drives the turn, move and mission managers directly.
 * Winning and losing are ignored once the level is over, but the keys that change the moves
 * aren't.
 */
#include "gameplay/screen/debug_inputs_manager.h"

#include "foundation/util/quo_util.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/input/input.h"

namespace glimmer::gameplay {
namespace {

bool TesterPressed(std::string_view key) {
    // The tester check is reached only after the key press, so ordinary frames skip it.
    return Input::KeyDown(key) && (QuoUtil::IsEditorOrDevBuild || QuoUtil::IsTestUser());
}

bool IsLevelOver() {
    const GameStatus status = InGameManager::Instance->GetCurrentGameState();
    return status == GameStatus::Win || status == GameStatus::Lose;
}

}  // namespace

void DebugInputsManager::Update() {
    if (TesterPressed("W") && !IsLevelOver()) {
        GameLooperManager::Instance->StartWinActions();
        MissionManager::Instance->DebugCompleteMission();
    }
    if (TesterPressed("L") && !IsLevelOver()) {
        // The moves go to zero first, so the lose actions start with none left.
        GameplayDataManager::Instance->SetRemainingMoves(0);
        GameLooperManager::Instance->StartLoseActions();
    }
    if (TesterPressed("M")) GameplayDataManager::Instance->SetRemainingMoves(1);
    if (TesterPressed("N")) GameplayDataManager::Instance->AddMoves(1);
}

}  // namespace glimmer::gameplay
