/*
 * Limits the map's rewarded ad to a number of tries a day and shows its button only while a try is
 * left and a video is ready. The count and its day live in preferences.
 * CheckRewardedMapAvailability refills the count on a new day and rewires the button; ShowReward
 * spends a try, runs that check again and plays the ad. Its dismissal leads to RewardedActions,
 * which only reports events.
 */
#include "store/legacy/map_rewarded_button.h"

#include "ads/ads_manager.h"
#include "content/segmentation/segmentation_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/network_time_manager.h"
#include "platform/storage/preferences.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"

namespace glimmer::store {
namespace {

constexpr std::string_view CountKey = "RemainingMapVideoCount";

int SegmentId() {
    return content::SegmentationController::CurrentSegmentID();
}

}  // namespace

int ControlMapRewardedButton::RewardedVideoAmountInADay() {
    return Preferences::GetInt(CountKey);
}

void ControlMapRewardedButton::SetRewardedVideoAmountInADay(int count) {
    Preferences::SetInt(CountKey, count);
}

DateTime ControlMapRewardedButton::MapButtonDate() {
    const auto text = PlayerPrefsManager::GetPrefValue<std::string>(PlayerPrefsEnums::MapRewardButton);
    // Text that cannot be read gives the earliest date, which is never today, so the count is
    // refilled.
    return DateTimeSerializer::Legacy::ParseTimestampOrDateTime(text, DateTime::MinValue(), false);
}

void ControlMapRewardedButton::SetMapButtonDate(DateTime date) {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::MapRewardButton, std::to_string(date.ToUnixSeconds()));
}

void ControlMapRewardedButton::CheckRewardedMapAvailability() {
    // Days change at midnight UTC by network time, whatever the player's time zone.
    const DateTime today = NetworkTimeManager::Instance()->UtcNow().Date();
    int remaining = 0;
    if (MapButtonDate().Date() == today) {
        remaining = RewardedVideoAmountInADay();
    } else {
        // A segment of 0 or below gets no tries. The day is saved all the same, so a change of
        // segment counts from the next day. With 5 a day, two views leave 3 until then.
        if (SegmentId() > 0) {
            remaining = content::SegmentationController::CurrentSegmentData().GamePlayData.MapRewarded5Daily;
        }
        SetMapButtonDate(today);
    }
    SetRewardedVideoAmountInADay(remaining);
    if (MapRewardedTxt) MapRewardedTxt->SetText(std::to_string(remaining));
    if (!MapRewardedBtn) return;
    // This check runs repeatedly. Without the clearing, handlers would pile up and one tap would
    // spend several tries. It also drops handlers that others have added.
    MapRewardedBtn->Clicked.Clear();
    const bool isOpen = remaining > 0 && AdsManager::IsRewardedVideoReady();
    if (isOpen) MapRewardedBtn->Clicked.Subscribe(this, [this] { ShowReward(); });
    MapRewardedBtn->Object().SetActive(isOpen);
}

void ControlMapRewardedButton::ShowReward() {
    if (!AdsManager::IsRewardedVideoReady()) return;
    // Counted before the ad plays, so that closing it early does not give the try back.
    SetRewardedVideoAmountInADay(RewardedVideoAmountInADay() - 1);
    // Updates the number and hides the button after the last try.
    CheckRewardedMapAvailability();
    AdsManager::Instance->videoDismissEvent.Subscribe(this, [this] { RewardedActions(); });
    AdsManager::Instance->ShowRewardedVideo("RewardedShow_DailyMapRewarded5");
}

void ControlMapRewardedButton::RewardedActions() {
    // The same limit as for the refill: segments below 1 report nothing.
    if (SegmentId() < 1) return;
    services::AppsFlyerObjectScript::SendEvent("MapRewardedButtonGiveReward");
    services::EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedVideoDailyMapRewarded5", "", 0, {}, true);
}

}  // namespace glimmer::store
