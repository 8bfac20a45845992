/*
 * Keeps the progress of the level's mission and tells listeners when it changes. `InitMission`
 * takes the target from the field, so the balls must have been spawned before. Progress is held
 * twice: the shown amount, which drives the text, and a hidden amount that can run ahead of it.
 * The mission is finished as soon as either reaches the target.
 */
#include "gameplay/missions/mission_manager.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/missions/mission_initializers.h"
#include "platform/runtime/log.h"

namespace glimmer::gameplay {

void MissionManager::InitMission(const LevelInfo& level) {
    const BaseInitMission& initializer = MissionInitializerOf(level);
    mode = level.GameMode;
    picture = initializer.picture;
    SetCurrentMissionTargets(initializer.target(BallManager::Instance->GetGameBalls()));
    // The mission data and picture are in place by now, so listeners can read them before the
    // first text event.
    OnMissionSet.Raise();
    UpdateMissionText();
}

void MissionManager::SetCurrentMissionTargets(int max) {
    // Replaces the whole record, so amounts from an earlier mission aren't carried over.
    CurrentMissionData = MissionData{.MaxMissionAmount = max};
}

void MissionManager::SetMaxMissionAmount(int amount) {
    if (CurrentMissionData) CurrentMissionData->MaxMissionAmount = std::max(amount, 0);
    UpdateMissionText();
}

void MissionManager::IncreaseCurrentMissionAmount() {
    if (auto& data = CurrentMissionData) {
        data->CurrentMissionAmount = std::min(data->CurrentMissionAmount + 1, data->MaxMissionAmount);
        data->CurrentHiddenMissionAmount = data->CurrentMissionAmount;
    }
    UpdateMissionText();
}

// Raises no text event. With a target of 6, a shown amount of 4 and a hidden one of 6, the text
// still says "4/6" but the mission counts as finished.
void MissionManager::IncreaseCurrentHiddenMissionAmount() {
    if (auto& data = CurrentMissionData) {
        data->CurrentHiddenMissionAmount = std::min(data->CurrentHiddenMissionAmount + 1, data->MaxMissionAmount);
    }
}

// Goes up one by one, so listeners get a text event for each step, as in play.
void MissionManager::DebugCompleteMission() {
    while (GetCurrentMissionAmount() < GetMaxMissionAmount()) IncreaseCurrentMissionAmount();
}

// False while no mission is set. A target of 0 counts as finished at once.
bool MissionManager::CheckIfMissionIsFinished() const {
    const auto& data = CurrentMissionData;
    return data && std::max(data->CurrentMissionAmount, data->CurrentHiddenMissionAmount) >= data->MaxMissionAmount;
}

std::string MissionManager::MissionText() const {
    if (!CurrentMissionData) return {};
    // This mode shows the target alone, such as "12", where others show "2/6".
    if (mode == ModeGame::ClearAllBalls) return std::to_string(GetMaxMissionAmount());
    return fmt::format("{}/{}", GetCurrentMissionAmount(), GetMaxMissionAmount());
}

void MissionManager::PlayHappyAnimation() {
    AudioManager::PlaySound(GameAudioNames::CollectUISound);
    OnCheer.Raise();
}

void MissionManager::UpdateMissionText() {
    if (CurrentMissionData) {
        OnMissionTextChanged.Raise();
    } else {
        Log::Error("Cannot update mission text! Current mission data is null!");
    }
}

}  // namespace glimmer::gameplay
