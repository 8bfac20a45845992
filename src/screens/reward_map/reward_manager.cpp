/*
 * Ties the landing of a reward's flights to the trip to the map, and only while the object is
 * enabled. The landing and the back and exit calls share GoToMap, which starts the clean-up before
 * it asks for the map.
 */
#include "screens/reward_map/reward_manager.h"

#include "claim/flights/in_out_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {

void RewardManager::OnEnable() {
    claim::InOutManager::OnRewardMapGiftLanded.Subscribe(this, &RewardManager::GoToMap);
}

void RewardManager::OnDisable() {
    claim::InOutManager::OnRewardMapGiftLanded.Unsubscribe(this);
}

void RewardManager::GoToMap() {
    StartRoutine(ClearCelebration());
    SceneController::Instance->GoToMap();
}

Routine RewardManager::ClearCelebration() {
    lastOpenedLevel = StaticPlayerPref::LastOpenedLevel();
    Log::Info("lastOpenedLevel{}", lastOpenedLevel);
    SceneObject* image = Object().Find("Image");
    // Looked up by name; a missing image or part is skipped.
    for (const char* name : {"Confetti", "child2", "child3"}) {
        SceneObject* part = image ? image->Find(name) : nullptr;
        if (part && part->IsActive()) part->SetActive(false);
    }
    co_return;
}

}  // namespace glimmer::ui
