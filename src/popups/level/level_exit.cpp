/*
 * Leads back to the map, through an interstitial where one can be shown.
 */
#include "popups/level/level_exit.h"

#include "ads/ads_manager.h"
#include "gameplay/ending/level_end.h"
#include "store/remove_ads/remove_ads_controller.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

void CanOpenRemoveAds() {
    // Already on a map, there is nowhere to go and no offer to make.
    if (ui::SceneController::IsCurrentSceneMapAny()) return;
    const auto offer = store::RemoveAdsController::Instance;
    offer ? offer->RemoveAdsActions(GoToMap) : GoToMap();
}

}  // namespace

void GoToMap() {
    ui::SceneController::Instance->GoToMap();
}

void GoToMapAfterInterstitial(const std::string& tag, const std::string& eventName, store::InterstitialType type) {
    const auto ads = store::AdsManager::Instance;
    // If an interstitial is accepted, leaving is up to the callbacks; going to the map here as
    // well would cut it short. Otherwise the player leaves at once.
    if (gameplay::IsOnRewardMap() || !ads ||
        !ads->TryShowInterstitial(tag, eventName, true, type, GoToMap, CanOpenRemoveAds)) {
        GoToMap();
    }
}

}  // namespace glimmer::popups
