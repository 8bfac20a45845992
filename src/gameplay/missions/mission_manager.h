#pragma once

#include <optional>
#include <string>

#include "gameplay/level/level_info.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::gameplay {

struct MissionData {
    int CurrentMissionAmount = 0;
    /// Counts towards the goal without being shown.
    int CurrentHiddenMissionAmount = 0;
    int MaxMissionAmount = 0;
};

/// The level's goal, as an amount reached and a target. `MissionTargetView` shows it in the top bar.
class MissionManager : public Component {
public:
    static inline Ref<MissionManager> Instance;

    Event<> OnMissionSet, OnMissionTextChanged, OnCheer;

    void OnCreate() override { ClaimSlot(Instance); }

    /// Counts the goal of the level's mode on the freshly spawned field.
    void InitMission(const LevelInfo& level);
    void SetCurrentMissionTargets(int max);
    void SetMaxMissionAmount(int amount);
    /// Neither goes past the target.
    void IncreaseCurrentMissionAmount();
    void IncreaseCurrentHiddenMissionAmount();
    void DebugCompleteMission();

    int GetCurrentMissionAmount() const { return CurrentMissionData.value_or(MissionData{}).CurrentMissionAmount; }
    int GetMaxMissionAmount() const { return CurrentMissionData.value_or(MissionData{}).MaxMissionAmount; }
    /// False until there is a goal.
    bool CheckIfMissionIsFinished() const;

    /// "2/6", or the balls left to clear.
    std::string MissionText() const;
    /// The name of the goal's picture; empty until there is a goal.
    const std::string& MissionPicture() const { return picture; }
    ModeGame Mode() const { return mode; }

    /// For when a collected piece reaches the top bar.
    void PlayHappyAnimation();

private:
    void UpdateMissionText();

    std::optional<MissionData> CurrentMissionData;
    ModeGame mode = ModeGame::Vertical;
    std::string picture;
};

}  // namespace glimmer::gameplay
