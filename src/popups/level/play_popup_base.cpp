/*
 * Gives popups around play their way to the shops, and tells closing hooks whether the scene is
 * going away. Which shop for lives opens depends on the current scene, as the map and the game
 * have popups of their own.
 */
#include "popups/level/play_popup_base.h"

#include "economy/lives/life_manager.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/config/fire_events.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {

using namespace ui;

void PlayPopupBase::ClosePopup() {
    PopupManager::Instance->ClosePopup(PopupReferenceHolderGame::PlayOnPopup());
}

void PlayPopupBase::BuyLifeShop() {
    if (economy::LifeManager::SingleLifeCount() >= economy::LifeManager::maxLifeCount) return;
    PopupManager& popups = *PopupManager::Instance;
    // Each scene has its own holder of popups. In a scene that is neither of these two, nothing
    // opens.
    if (SceneController::IsCurrentSceneMapRegular()) popups.OpenPopup(PopupReferenceHolderMap::LifeShop());
    if (SceneController::IsCurrentSceneGame()) popups.OpenPopup(PopupReferenceHolderGame::LiveShop());
}

void PlayPopupBase::BuyGems() {
    Log::Info("AnimationManager.BuyGems");
    PopupManager::Instance->OpenPopupAdditively(PopupReferenceHolderGame::GemsShopOnlyCoinBar());
    // The shop opens either way; only the analytics event depends on FireEvents being there.
    if (services::FireEvents::Instance) services::EventAnalyticsManager::AnalyticsGemsShopOpen();
}

bool IsSceneEnding() {
    // The null test must come first, as the next one dereferences the manager. A missing manager
    // counts as ending, while a missing scene controller does not.
    return !PopupManager::Instance || PopupManager::Instance->IsDoomed() ||
           (SceneController::Instance && SceneController::Instance->IsChangingScene());
}

}  // namespace glimmer::popups
