/*
 * Ties the reward map's rules to scenes, preferences and popups. A single instance owns a lazily
 * built controller; changes go through it and raise `DataChanged`, whose handler here refreshes
 * the map button or opens the gift popup. Progress is held in memory and written when the regular
 * map loads, on pause and on quit. Before availability or the button is judged, an end dated too
 * far ahead is cut back if the device clock is confirmed.
 */
#include "features/reward_map/reward_map_manager.h"

#include <algorithm>

#include "economy/config/game_economy_initializer.h"
#include "features/common/feature_step.h"
#include "features/common/map_links.h"
#include "features/common/periods.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/storage/preferences.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/played_map.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {

using ui::SceneController;

void RewardMapManager::AnswerForTheMap() {
    ui::PlayedMap::onRewardMap = &RewardMapManager::IsOnRewardMap;
    // Unlike the callback above, this one creates the manager if there is none.
    ui::PlayedMap::rewardProgress = [] { return Instance()->RewardMapData().progress; };
}

Ref<RewardMapManager> RewardMapManager::Instance() {
    if (instance) return instance;
    AnswerForTheMap();
    const Template recipe{"RewardMapManager", [](SceneObject& object) { object.Add<RewardMapManager>(); }};
    RewardMapManager& made = SceneObject::Instantiate(recipe).Require<RewardMapManager>();
    // Inside a scene's builder its creation waits for the scene, and the next call would make another.
    made.ClaimSlot(instance);
    return instance;
}

// Level 7 gives `R_Level.007.StarsCount`.
std::string RewardMapManager::StarsKey(int level) {
    return fmt::format("R_Level.{:03}.StarsCount", level);
}

void RewardMapManager::ResetStars() const {
    for (int level = 1; level <= rewardLevelCount; ++level) Preferences::SetInt(StarsKey(level), 0);
}

bool RewardMapManager::IsRewardMapAvailable() {
    ForgiveEndDatedAhead();
    // A milestone opens its map only right after a win; passing true at every query would restart
    // an unfinished map each time, for as long as the milestone is the last opened level.
    const bool isNewWin = SceneController::Instance && SceneController::Instance->LastOpenedLevelUpdated;
    return controller && controller->IsRewardMapAvailable(StaticPlayerPref::LastOpenedLevel(), isNewWin);
}

bool RewardMapManager::IsRewardMapButtonActive() {
    ForgiveEndDatedAhead();
    return RemainingTime() > TimeSpan::Zero() && RewardMapData().rewardIndex > 0 && !IsCurrentRewardMapCompleted();
}

void RewardMapManager::IncreaseProgress(int amount) {
    Controller().IncreaseProgress(amount);
    // Set before the event, so that listeners already see it.
    IsLastOpenLevelIncreased = true;
    DataChanged.Raise();
}

void RewardMapManager::ResetProgress() {
    Controller().ResetProgress();
    DataChanged.Raise();
}

void RewardMapManager::SetRewardIndex(int value) {
    // 0 stays allowed: it stands for no map opened yet and keeps the button hidden.
    RewardMapData().rewardIndex = std::clamp(value, 0, Controller().MaxRewardIndex());
    DataChanged.Raise();
}

economy::GiftClassList RewardMapManager::GetCurrentGiftData() const {
    return Random::Rules().Pick(economy::GameEconomyInitializer::Current().rewardGameGifts);
}

void RewardMapManager::ResetTutorial() {
    StaticPlayerPref::SetIsRewardMapTutorialShown(false);
    DataChanged.Raise();
}

void RewardMapManager::SetRemainingTimeToTestValue(TimeSpan offset) {
    RewardMapData().expireTime = DeviceUtcNow() + offset;
    DataChanged.Raise();
}

void RewardMapManager::ForceResetProgress() {
    // Set directly, since the controller's `ResetProgress` leaves a completed map alone.
    RewardMapData().progress = 0;
    Controller().Save();
    DataChanged.Raise();
}

void RewardMapManager::OnCreate() {
    AnswerForTheMap();
    // Only the instance that holds the slot builds the controller, and with it reads the stored
    // state.
    if (BehaviourExtensions::MakeSingletonDestroyOthers(this, instance)) Controller();
}

void RewardMapManager::OnStart() {
    SceneController::OnSceneLoaded.Subscribe(this, &RewardMapManager::OnSceneLoaded);
    DataChanged.Subscribe(this, &RewardMapManager::OnDataChanged);
    NetworkTimeManager::OnConnectionStatusChanged.Subscribe(this, &RewardMapManager::OnNetworkTime);
}

bool RewardMapManager::ForgiveEndDatedAhead() {
    // Without a confirmed clock the end is left alone, because the device clock itself may be the
    // one that is wrong.
    if (!controller || !IsDeviceClockConfirmed() || !controller->ForgiveEndDatedAhead()) return false;
    Log::Info("RewardMapManager | the map's end was dated by a clock that was ahead, and is now {}",
              controller->RewardMapData.expireTime.ToUnixSeconds());
    return true;
}

void RewardMapManager::OnNetworkTime(bool usingNetworkTime) {
    // Its button may have been hidden for an end that now proves to have been dated ahead.
    if (usingNetworkTime && ForgiveEndDatedAhead()) DataChanged.Raise();
}

void RewardMapManager::OnPause(bool paused) {
    if (paused) Controller().Save();
}

RewardMapController& RewardMapManager::Controller() {
    if (!controller) {
        // Built in place on first use, as its const members rule out assignment. The level count
        // and the period are read here, so changing those fields later does not reach the
        // controller.
        controller.emplace(indexProvider, DefaultDateTimeNowProvider::Instance(),
                           std::make_unique<RewardMapPrefDataProvider>(), rewardLevelCount, rewardMapExpireHour);
    }
    return *controller;
}

void RewardMapManager::OnSceneLoaded() {
    if (SceneController::IsCurrentSceneMapRegular()) {
        OnRewardMap = false;
        Controller().Save();
    } else if (SceneController::IsCurrentSceneMapReward()) {
        StaticPlayerPref::SetIsRewardMapTutorialShown(true);
        OnRewardMap = true;
    } else if (SceneController::IsCurrentSceneGame()) {
        // `OnRewardMap` is left as it is, so a level entered from the reward map still counts as
        // part of it.
        IsLastOpenLevelIncreased = false;
    }
}

void RewardMapManager::OnDataChanged() {
    if (SceneController::IsCurrentSceneMapRegular()) {
        if (MapLinks::rewardMapButton) MapLinks::rewardMapButton->SetActive(IsRewardMapButtonActive());
    } else if (SceneController::IsCurrentSceneMapReward() && IsCurrentRewardMapCompleted()) {
        StartRoutine(OpenGiftPopup());
    }
}

Routine RewardMapManager::OpenGiftPopup() {
    // Awaited, so that the gift popup is not swept away with the others.
    co_await ui::PopupManager::Instance->CloseAllPopups();
    TryOpenPopup(ui::PopupReferenceHolderRewardMap::MenuGift());
}

}  // namespace glimmer::features
