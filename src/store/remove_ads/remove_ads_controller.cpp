/*
 * Decides when the remove-ads popup opens, by one of two exclusive rules in removeAdsData: the
 * level being played, or the number of interstitials shown. LoadData fills in the rules once the
 * config fetch has ended; before the first load the lists are empty and nothing is due. Under the
 * ad rule, ShouldShowRemoveAdsNextAds carries an offer over to the next ad, until RemoveAdsActions
 * uses it up.
 */
#include "store/remove_ads/remove_ads_controller.h"

#include "ads/ads_manager.h"
#include "foundation/data/versioned_data.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/in_game_manager.h"
#include "services/config/fire_events.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::store {
namespace {

// The one key for both the remote config and the local copy.
constexpr std::string_view RemoveAdsDataURL = "RemoveAdsData";

}  // namespace

bool CanOpenRemoveAdsPopup(int number, const std::vector<int>& listed, int repeat) {
    if (listed.empty()) return false;
    // The list needn't be sorted. With {3, 7, 12} and a repeat of 5, 7 is due and 8 isn't; 17 lies
    // past the largest, and 17 - 12 = 5 is a multiple of 5, so it is due, while 18 isn't.
    const int largest = std::ranges::max(listed);
    return number <= largest ? std::ranges::count(listed, number) > 0 : IsMultiple(number - largest, repeat);
}

void RemoveAdsController::OnCreate() {
    if (!ClaimSlot(Instance)) return;
    services::FireEvents::WhenFetched(this, [this](bool fetched) { LoadData(fetched); });
}

void RemoveAdsController::LoadData(bool fetched) {
    using Record = VersionedData<RemoveAdsData>;
    removeAdsData =
        fetched ? Record::LoadFromRemoteConfigIfNewer(RemoveAdsDataURL) : Record::LoadLocalData(RemoveAdsDataURL);
    Log::Info(fetched ? "RemoveAdsController | Data getting from remote." : "RemoveAdsController | Fetch Failed..");
    // Read once here, so the level check goes by the level that was open when the data arrived.
    openLevelPref = StaticPlayerPref::OpenLevel();
}

bool RemoveAdsController::IsDueByViewCount() {
    const RemoveAdsViewCountData& rule = removeAdsData.RemoveAdsViewCountData;
    return CanOpenRemoveAdsPopup(StaticPlayerPref::InterstitialAdCount(), rule.adViewCountList, rule.repeatAdsCount);
}

void RemoveAdsController::ControlAndOpenRemoveAdsPopupWithLevelSystem(float waitBeforeOpen) {
    if (IsUsingAdsViewCountSystem()) return;
    const RemoveAdsLevelData& rule = removeAdsData.RemoveAdsLevelData;
    const bool due = !StaticPlayerPref::RemoveAdsActive() &&
                     CanOpenRemoveAdsPopup(openLevelPref, rule.levelCountList, rule.repeatLevelCount);
    Log::Info("RemoveAdsController | Can popup open = {}", ToText(due));
    if (due) StartRoutine(OpenRemoveAdsPopupCor(waitBeforeOpen));
}

// Only asks: the carried-over flag stays as it is, for RemoveAdsActions to clear.
bool RemoveAdsController::ControlRemoveAdsPopupAfterAds(bool comingFromDismiss) {
    return IsUsingAdsViewCountSystem() && !comingFromDismiss && !StaticPlayerPref::RemoveAdsActive() &&
           (IsDueByViewCount() || ShouldShowRemoveAdsNextAds);
}

void RemoveAdsController::RemoveAdsActions(const std::function<void()>& callBack) {
    if (IsUsingAdsViewCountSystem()) {
        const bool due = IsDueByViewCount();
        Log::Info("RemoveAdsController | _adsViewCountPref {}", StaticPlayerPref::InterstitialAdCount());
        Log::Info("RemoveAdsController |  canPopupOpen{}", ToText(due));
        // The exchange stands first so that it runs even when the count is due. On the right of
        // the "or" it would then be skipped, and the flag left set would bring the offer again
        // after the next ad.
        if (std::exchange(ShouldShowRemoveAdsNextAds, false) || due) {
            const bool playing =
                gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Playing);
            if (!playing) StartRoutine(OpenRemoveAdsPopupCor(0));
            return;
        }
    }
    if (callBack) callBack();
}

void RemoveAdsController::ControlShowRemoveAdsForNextAd() {
    if (!AdsManager::Instance->GetInterstitialPerTimeData()) return;
    const int count = StaticPlayerPref::InterstitialAdCount();
    // Overwrites the flag, so a count outside the list also drops an offer kept earlier.
    ShouldShowRemoveAdsNextAds = std::ranges::count(removeAdsData.RemoveAdsViewCountData.adViewCountList, count) > 0;
    Log::Info("remove ads shouldShowRemoveAds + {} _adsViewCountPref {}", ToText(ShouldShowRemoveAdsNextAds), count);
}

Routine RemoveAdsController::OpenRemoveAdsPopupCor(float waitBeforeOpen) {
    co_await WaitFor::Seconds(waitBeforeOpen);
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderGame::RemoveAds());
}

}  // namespace glimmer::store
