/*
 * Holds the level's state and announces its changes. The state starts as `Paused`; the opening
 * sequence is started after a short delay, and its end leads through `ChangeGameStatus` to
 * `Playing`. From then on popup events ask for delayed pauses and resumes. Immediate and delayed
 * changes both end in `Enter`, which has the last word and raises the event.
 */
#include "gameplay/level/in_game_manager.h"

#include "gameplay/level/level_initializer.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/test_log/logging_manager.h"
#include "ui/popup_stack/device_back_manager.h"
#include "ui/popup_stack/popup_enums.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::gameplay {
namespace {

constexpr double OpeningDelay = 0.3;

}  // namespace

void InGameManager::OnCreate() {
    // An instance that doesn't get the slot stops here, before it subscribes, so that no event is
    // handled twice.
    if (!ClaimSlot(Instance)) return;
    HearPopups();
    SequenceManager = Object().Get<ui::SequenceManagerBase>();
    if (SequenceManager) {
        ui::SequenceManagerBase::OnAllElementsFinished.Subscribe(this, &InGameManager::ChangeGameStatus);
    } else {
        Log::Error("Cannot get EventManagerBase on InGameManager! Please check the gameObject!");
    }
}

void InGameManager::OnStart() {
    // `LevelInitializer` must have started first. Without a level the opening sequence isn't
    // started and no level start is reported, so the state stays `Paused`.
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
    // Noted now, not when the wait ends. If play is lost during the wait, a pause or resume asked
    // for earlier is dropped; a change asked for when the level was already lost goes through.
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

void InGameManager::HearPopups() {
    const auto inPlay = [this] { return ui::SceneController::IsCurrentSceneGame() && !IsDoomed(); };
    ui::PopupEnums::OnPauseLevel.Subscribe(this, [this, inPlay](float delay) {
        if (inPlay() && IsCurrentGameStateThis(GameStatus::Playing)) {
            SetCurrentGameStateWithDelay(GameStatus::Paused, delay);
        }
    });
    ui::PopupEnums::OnResumeLevel.Subscribe(this, [this, inPlay](float delay) {
        // When one of two stacked popups closes, the other is still active and the level stays
        // paused. With no popup manager the level isn't resumed either.
        const bool clear = ui::PopupManager::Instance && !ui::PopupManager::Instance->ActivePopup();
        if (inPlay() && IsCurrentGameStateThis(GameStatus::Paused) && clear) {
            SetCurrentGameStateWithDelay(GameStatus::Playing, delay);
        }
    });
    ui::DeviceBackManager::IsLevelPlaying.Subscribe(this,
                                                    [this] { return IsCurrentGameStateThis(GameStatus::Playing); });
}

void InGameManager::Enter(GameStatus status) {
    // A popup that pauses or resumes late must not reopen a won level, which could then be won and paid twice.
    const bool isPauseOrResume = status == GameStatus::Paused || status == GameStatus::Playing;
    if (isPauseOrResume && IsCurrentGameStateThis(GameStatus::Win)) return;
    // Stored before the event is raised, so a listener that asks for the current state gets the
    // new one. Entering the same state again raises the event again.
    CurrentGameState = status;
    OnCurrentGameStateChange.Raise(status);
}

}  // namespace glimmer::gameplay
