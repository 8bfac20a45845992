/*
 * Pays coins for a rewarded video, at most one per loaded scene. ShowRewarded spends the offer by
 * setting watchVideoOnce and starts the video; its dismissal starts Grant, which credits the
 * coins, plays their flight and reports them. Loading a scene clears the flag. Amount and
 * reporting both depend on whether the player belongs to a segment.
 */
#include "store/shop/free_coins_offer.h"

#include "ads/ads_manager.h"
#include "claim/flights/claim_manager.h"
#include "claim/flights/in_out_helper.h"
#include "content/segmentation/segmentation_controller.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "store/purchasing/in_app_rewards_controller.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::store {
namespace {

using claim::ClaimManager;
using content::SegmentationController;
using services::EventAnalyticsManager;

bool HasSegment() {
    // An id of zero or less counts as no segment, and the amount then comes from the economy
    // config.
    return SegmentationController::CurrentSegmentID() > 0;
}

}  // namespace

void FreeCoinsOffer::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    Scenes::Loaded.Subscribe(this, [this](const std::string&) { watchVideoOnce = false; });
}

int FreeCoinsOffer::Amount() {
    return HasSegment() ? SegmentationController::CurrentSegmentData().GamePlayData.InAppReward
                        : economy::GameEconomyInitializer::Current().rewardedVideoInAppShop.amount;
}

// An amount of zero switches the offer off even when a video is ready.
bool FreeCoinsOffer::IsAvailable() const {
    return !watchVideoOnce && AdsManager::IsRewardedVideoReady() && Amount() > 0;
}

void FreeCoinsOffer::ShowRewarded(Vec2 origin) {
    if (!IsAvailable()) return;
    // Subscribed before the video is shown, so that even an immediate dismissal is caught.
    AdsManager::Instance->videoDismissEvent.Subscribe(this, [this, origin] { StartRoutine(Grant(origin)); });
    AdsManager::Instance->ShowRewardedVideo(HasSegment() ? "RewardedShow_InapScreen" : "GemsShop");
    watchVideoOnce = true;
}

Routine FreeCoinsOffer::Grant(Vec2 origin) {
    // Both are read before the flight is awaited. The amount credited, shown and reported is then
    // the same, and the earnings are reported once even if the segment changes meanwhile.
    const int amount = Amount();
    const bool segmented = HasSegment();
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_InAppScreen");
    if (segmented) {
        EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedVideoInapp", "Coin", amount,
                                                        {{"content_type", "Coin"}});
    }

    economy::GiftManager::Instance->SetAutoUpdateEnabled(false);
    // Added before the flight, which only shows the coins: if the flight is cut short, they have
    // already been handed over.
    economy::GiftManager::Instance->AddGiftData(economy::GiftType::Coin, amount);
    // Subscribed for this flight alone; if it stayed, the handler would also run for later
    // flights.
    ClaimManager::OnInOutInterpolation.Subscribe(this, claim::InOutHelper::InOutInterpolationHandler);
    co_await ClaimManager::Instance->PlayAnimation(claim::InOutName::StarFly, origin, amount);
    ClaimManager::OnInOutInterpolation.Unsubscribe(this);
    Log::Info("HEREE");
    claim::InOutHelper::OnInOutsFinished();

    EventAnalyticsManager::AnalyticsMonetization("rewarded", "ShopCoins");
    // The coins are reported once: above for a segment, here otherwise.
    if (!segmented) EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedVideoInapp", "Coin", amount);
    if (!ui::SceneController::IsCurrentSceneMapReward()) {
        ui::PopupManager::Instance->ClosePopup(InAppRewardsController::GetInAppStorePopup());
    }
}

}  // namespace glimmer::store
