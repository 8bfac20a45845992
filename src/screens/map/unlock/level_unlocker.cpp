/*
 * Raises the unlocked level from the stored configuration each time the map scene loads, then
 * brings the cloud in line with it. The level itself is kept by LevelUnlockManager2, on whose
 * object this component stands, so nothing is stored here.
 */
#include "screens/map/unlock/level_unlocker.h"

#include "content/unlock/level_unlock_manager2.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/services/links.h"
#include "platform/storage/settings.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "screens/map/unlock/level_unlock_cloud.h"
#include "services/config/app_variables.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {

using content::LevelUnlockManager2;

LevelUnlocker& LevelUnlocker::Find() {
    return LevelUnlockManager2::Instance->Object().Require<LevelUnlocker>();
}

int LevelUnlocker::UnlockedLevel() const {
    return LevelUnlockManager2::Instance->UnlockedLevel();
}

void LevelUnlocker::UnlockLevels() {
    LevelUnlockManager2::Instance->UnlockLevels(LevelUnlockManager2::Instance->UnlockConfigPlayerPrefs());
}

void LevelUnlocker::UpdateMapButtonsForNewLevels() {
    // Comes first, because the button looked up below and the place of the cloud both depend on
    // the new unlocked level.
    UnlockLevels();
    Log::Info("Try to fix gri screen!{}", UnlockedLevel());
    const Ref<LevelUnlockCloud> cloud = LevelUnlockCloud::Instance;
    if (!cloud) return;
    // The test is for the last unlocked level, while Show hangs the cloud by the level after it.
    MapRecyclingManager::Instance->GetLevelButton(UnlockedLevel()).IsSuccessful() ? cloud->Show() : cloud->Hide();
}

void LevelUnlocker::UpdateLevelsOrOpenMarket() {
    // With levels still locked this only applies the schedule; the market opens once none are
    // left.
    LevelUnlockManager2::Instance->AreAllLevelsUnlocked() ? OpenMarketUri() : UnlockLevels();
}

void LevelUnlocker::OpenMarketUri() {
    Links::Open(services::AppVariables::MarketUri().Current());
}

void LevelUnlocker::OnEnable() {
    Scenes::Loaded.Subscribe(this, [this](const std::string& scene) {
        // The event comes for other scenes too, and those are ignored.
        if (scene == SceneNames::Map) UpdateMapButtonsForNewLevels();
    });
}

void LevelUnlocker::OnDisable() {
    Scenes::Loaded.Unsubscribe(this);
}

}  // namespace glimmer::ui
