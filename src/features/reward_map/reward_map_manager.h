#pragma once

#include <optional>
#include <string>

#include "features/reward_map/reward_map_controller.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "ui/bars/map_feature.h"

namespace glimmer::economy {
struct GiftClassList;
}

namespace glimmer::features {

/// The short map of bonus levels that a milestone level opens for three days.
class RewardMapManager final : public Component, public ui::IObjectCanOpen {
public:
    /// After every change made through the manager.
    static inline Event<> DataChanged;

    /// Read as the manager is created.
    int rewardLevelCount = 10;
    int rewardMapExpireHour = 72;
    RewardMapIndexProvider indexProvider;

    /// The reward map is shown, or one of its levels is played.
    bool OnRewardMap = false;
    /// A reward level has been won since a level was last loaded.
    bool IsLastOpenLevelIncreased = false;

    /// Makes one if there is none.
    static Ref<RewardMapManager> Instance();
    /// `OnRewardMap`, without making a manager for the asking.
    static bool IsOnRewardMap() { return instance && instance->OnRewardMap; }

    /// The plain preference with the stars of reward level 1 to 10.
    static std::string StarsKey(int level);
    /// With `ResetProgress`, at a reward level's game over or quit.
    void ResetStars() const;

    RewardMapModel& RewardMapData() { return Controller().RewardMapData; }
    int RewardLevelCount() { return Controller().RewardLevelCount; }
    bool IsCurrentRewardMapCompleted() const { return controller && controller->IsCurrentRewardMapCompleted(); }
    /// Opens the map of a milestone just won. These four throw when `RewardMapController::RemainingTime` does, which
    /// they keep from happening for an end dated ahead once the device clock is confirmed.
    bool IsRewardMapAvailable();
    bool ObjectCanOpen() override { return IsRewardMapAvailable(); }
    bool IsRewardMapButtonActive();
    TimeSpan RemainingTime() const { return controller ? controller->RemainingTime() : TimeSpan(); }

    void IncreaseProgress(int amount);
    void ResetProgress();
    /// Clamped to the indexes there are.
    void SetRewardIndex(int value);
    /// Drawn anew at each call.
    economy::GiftClassList GetCurrentGiftData() const;

    // For testers.
    void ResetTutorial();
    void SetRemainingTimeToTestValue(TimeSpan offset);
    void RefreshRemainingTime() { SetRemainingTimeToTestValue(TimeSpan::FromHours(rewardMapExpireHour)); }
    void ForceResetProgress();

    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override { Controller().Save(); }

private:
    /// Lets the folders below ask `ui::PlayedMap`.
    static void AnswerForTheMap();
    RewardMapController& Controller();
    /// True if it forgave.
    bool ForgiveEndDatedAhead();
    void OnNetworkTime(bool usingNetworkTime);
    void OnSceneLoaded();
    void OnDataChanged();
    Routine OpenGiftPopup();

    static inline Ref<RewardMapManager> instance;

    std::optional<RewardMapController> controller;
};

}  // namespace glimmer::features
