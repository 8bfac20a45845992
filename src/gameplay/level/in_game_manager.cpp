#include "gameplay/level/in_game_manager.h"

#include "gameplay/level/level_initializer.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/test_log/logging_manager.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::gameplay {
namespace {

constexpr double OpeningDelay = 0.3;

}  // namespace

void InGameManager::OnCreate() {
    if (!ClaimSlot(Instance)) return;
    SequenceManager = Object().Get<ui::SequenceManagerBase>();
    if (SequenceManager) {
        ui::SequenceManagerBase::OnAllElementsFinished.Subscribe(this, &InGameManager::ChangeGameStatus);
    } else {
        Log::Error("Cannot get EventManagerBase on InGameManager! Please check the gameObject!");
    }
}

void InGameManager::OnStart() {
    if (!LevelInitializer::Instance->IsLevelLoaded()) return;
    if (SequenceManager) After(OpeningDelay, [this] { SequenceManager->StartEventChain(); });
    services::EventAnalyticsManager::LevelStartEvent();
}

void InGameManager::SetCurrentGameState(GameStatus status) {
    Log::Info("SetCurrentGameState : {}", status);
    Enter(status);
}

void InGameManager::SetCurrentGameStateWithDelay(GameStatus status, float delay) {
    Log::Info("SetCurrentGameState : {} Delay : {}", status, delay);
    const bool wasLost = IsCurrentGameStateThis(GameStatus::Lose);
    After(delay, [this, status, wasLost] {
        // Only a continue, which is asked for after the loss, takes a loss back.
        if (wasLost || !IsCurrentGameStateThis(GameStatus::Lose)) Enter(status);
    });
}

void InGameManager::ChangeGameStatus() {
    SetCurrentGameState(GameStatus::Playing);
    services::LoggingManager::CreateLevelLog("InGameManager -> ChangeGameStatus", "Level Play");
}

void InGameManager::Enter(GameStatus status) {
    // A popup that pauses or resumes late must not reopen a won level, which could then be won and paid twice.
    const bool isPauseOrResume = status == GameStatus::Paused || status == GameStatus::Playing;
    if (isPauseOrResume && IsCurrentGameStateThis(GameStatus::Win)) return;
    CurrentGameState = status;
    OnCurrentGameStateChange.Raise(status);
}

}  // namespace glimmer::gameplay
