#include "gameplay/level/in_game_manager.h"

#include "gameplay/level/level_initializer.h"
#include "platform/runtime/log.h"

namespace glimmer::gameplay {
namespace {

constexpr double OpeningDelay = 0.3;

}  // namespace

void InGameManager::OnCreate() {
    if (!ClaimSlot(Instance)) return;
}

void InGameManager::OnStart() {
    if (!LevelInitializer::Instance->IsLevelLoaded()) return;
    After(OpeningDelay, [this] { StartOpeningSequence(); });
}

void InGameManager::StartOpeningSequence() {
    ChangeGameStatus();
}

void InGameManager::SetCurrentGameState(GameStatus status) {
    Log::Info("SetCurrentGameState : {}", status);
    Enter(status);
}

void InGameManager::SetCurrentGameStateWithDelay(GameStatus status, float delay) {
    Log::Info("SetCurrentGameState : {} Delay : {}", status, delay);
    After(delay, [this, status] { Enter(status); });
}

void InGameManager::ChangeGameStatus() {
    SetCurrentGameState(GameStatus::Playing);
}

void InGameManager::Enter(GameStatus status) {
    CurrentGameState = status;
    OnCurrentGameStateChange.Raise(status);
}

}  // namespace glimmer::gameplay
