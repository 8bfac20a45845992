/*
 * Runs the campaigns that let a player earn gifts by watching ads within a range of levels.
 * Campaign data arrives from remote config or its local copy; `SyncRange` then compares the
 * player's range with the stored one and clears the progress when a stored campaign has been left.
 * A watched ad raises and saves the count, and `CheckIfRewardedEnds` pays out once the goal is
 * reached. The sequence controller wraps the popup as one step of a sequence: it remembers which
 * popup belongs to the step and passes on only the first report of its end.
 */
#include "features/rewarded_campaign/rewarded_campaign_manager.h"

#include "ads/ads_manager.h"
#include "claim/flow/gift_system_popup_claim_controller.h"
#include "economy/gifts/gift_type.h"
#include "features/common/map_links.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/data/versioned_data.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "services/config/fire_events.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::features {
namespace {

using Member = PlayerPrefsEnums;

void ShowPopup(const ui::Popup* popup) {
    if (popup && ui::PopupManager::Instance) ui::PopupManager::Instance->OpenPopup(popup);
}

}  // namespace

const NewRewardedCampaign& RewardedCampaignManager::Empty() {
    // Static, so that `CurrentCampaign` can return a reference to it.
    static const NewRewardedCampaign empty;
    return empty;
}

int RewardedCampaignManager::CurrentLevel() {
    return StaticPlayerPref::LastOpenedLevel();
}

// The reference may point into `RewardedRemoteData` and must not be kept past `SetRemoteData`,
// which replaces the data.
const NewRewardedCampaign& RewardedCampaignManager::CurrentCampaign() const {
    if (!RewardedRemoteData) return Empty();
    const NewRewardedCampaign* found = RewardedRemoteData->GetCampaignData(CurrentLevel());
    return found ? *found : Empty();
}

void RewardedCampaignManager::OnCreate() {
    // A duplicate must leave before it registers for the fetch.
    if (!ClaimSlot(Instance, Duplicate::DestroysItsObject)) return;
    services::FireEvents::WhenFetched(this, [this](bool isSuccessful) {
        using Record = VersionedData<RewardedCampaignRemoteData>;
        if (isSuccessful) {
            Log::Info("Rewarded Campaign Firebase | OnFetch completed.");
            SetRemoteData(Record::LoadFromRemoteConfigIfNewer(RemoteConfigKey));
        } else {
            Log::Info("Rewarded Campaign Firebase | OnFetch failed.");
            SetRemoteData(Record::LoadLocalData(RemoteConfigKey));
        }
    });
}

void RewardedCampaignManager::OnStart() {
    if (!campaignMapButton) campaignMapButton = MapLinks::rewardedCampaignButton;
    LoadData();
    SyncRange();
}

void RewardedCampaignManager::SetRemoteData(RewardedCampaignRemoteData data) {
    RewardedRemoteData = std::move(data);
    LoadData();
    SyncRange();
}

void RewardedCampaignManager::LoadData() {
    // Replaces the count in memory, and the arrival of campaign data calls this too, so a change
    // to the count has to be saved at once or it can be lost.
    rewardedAdCount = PlayerPrefsManager::GetPrefValue<int>(Member::RewardedCampaignRewardCount);
}

void RewardedCampaignManager::SaveData() const {
    PlayerPrefsManager::SetPrefValue(Member::RewardedCampaignRewardCount, rewardedAdCount);
}

// True only if progress was cleared. Ranges are told apart by their starting level: moving from a
// campaign that starts at 20 to one that starts at 50 stores 50 and resets, and leaving 20 for no
// campaign stores -1 and resets too. Entering a campaign from -1 only stores its start.
bool RewardedCampaignManager::SyncRange() {
    // Until the data is there every level looks campaign-free, and going on would wipe a valid
    // count.
    if (!RewardedRemoteData) return false;
    const NewRewardedCampaign& campaign = CurrentCampaign();
    const int range = IsEmpty(campaign) ? -1 : campaign.StartingLevel;
    const int stored = Preferences::GetInt(RangeKey, -1);
    if (stored == range) return false;
    Preferences::SetInt(RangeKey, range);
    // Outside every range nothing was counted; so too for a player from before the ranges were stored.
    if (stored == -1) return false;
    Log::Info("Rewarded Campaign Manager | Data Should be Reset!");
    ResetDataOnCampaignChange(true);
    return true;
}

// True means the range was left behind: the finished mark is cleared, so the next campaign can
// run. False follows a payout: the mark is set, and the campaign stays closed until the range
// changes. Either way the count returns to zero and the button is hidden.
void RewardedCampaignManager::ResetDataOnCampaignChange(bool isFinished) {
    rewardedAdCount = 0;
    StaticPlayerPref::SetRewardedHasPlayerFinishedCurrentCampaign(!isFinished);
    SaveData();
    if (campaignMapButton) campaignMapButton->SetActive(false);
}

bool RewardedCampaignManager::ObjectCanOpen() {
    return !IsEmpty(CurrentCampaign()) && !StaticPlayerPref::RewardedHasPlayerFinishedCurrentCampaign();
}

void RewardedCampaignManager::StartRewardedCampaignSequence() {
    if (SyncRange()) return RewardedCampaignSequenceController::ReportCompleted();
    const NewRewardedCampaign& campaign = CurrentCampaign();
    if (IsEmpty(campaign) || StaticPlayerPref::RewardedHasPlayerFinishedCurrentCampaign()) {
        Log::Info("Rewarded Campaign Manager | No current campaign in this level");
        return RewardedCampaignSequenceController::ReportNoAction();
    }
    const int since = CurrentLevel() - campaign.StartingLevel;
    // With a start of 20 and a repeat of 5 the popup is due at levels 20, 25 and 30, while 27
    // leaves 2 and is skipped. A repeat of 0 makes it due at the start only, and testing for it
    // avoids a division by zero.
    const int remainder = campaign.PopupRepeatCount == 0 ? since : since % campaign.PopupRepeatCount;
    if (remainder != 0) {
        Log::Info("Rewarded Campaign Manager | Popup should NOT open, ad count: {0}", remainder);
        return RewardedCampaignSequenceController::ReportNoAction();
    }
    Log::Info("Rewarded Campaign Manager | Popup should open");
    const ui::Popup* popup = ui::PopupReferenceHolderMap::RewardedCampaign();
    if (!InternetConnectionListener::IsOnline() || !popup) {
        Log::Info("Rewarded Campaign Manager | Popup could not open because there is no internet connection!");
        return RewardedCampaignSequenceController::ReportNoAction();
    }
    // Recorded before opening, so that `IsEndedBy` knows the popup from the moment it can be
    // closed.
    if (RewardedCampaignSequenceController::Instance)
        RewardedCampaignSequenceController::Instance->ChangeSequencePopup(popup);
    ShowPopup(popup);
}

void RewardedCampaignManager::OpenCampaignPopup() {
    ShowPopup(ui::PopupReferenceHolderMap::RewardedCampaign());
}

economy::GiftClassList RewardedCampaignManager::GetCurrentCampaignGifts() const {
    economy::GiftClassList gifts;
    for (const economy::GiftClass& gift : CurrentCampaign().Rewards) gifts.Add(gift);
    return gifts;
}

void RewardedCampaignManager::OpenRewardVideo() {
    if (!store::AdsManager::IsRewardedVideoReady() || !store::AdsManager::Instance) {
        return Log::Info("Rewarded Campaign Popup: Ad could not open because rewarded video is not ready!");
    }
    store::AdsManager::Instance->ShowRewardedVideo(
        this, [this] { OnRewardedVideoSuccess(); }, [this] { OnRewardedVideoDisplayFailed(); }, "RewardedCampaign");
}

void RewardedCampaignManager::OnRewardedVideoSuccess() {
    Log::Info("Rewarded Campaign Manager | Reward Ad Shown is succeeded!");
    ++rewardedAdCount;
    // Kept at once, so that an ad watched is never lost to a popup closed mid-animation or a quit.
    SaveData();
    services::EventAnalyticsManager::AnalyticsMonetization("rewarded", fmt::format("Campaign({0})", rewardedAdCount),
                                                           0);
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_RewardedCampaign");
    // Raised last, so listeners find the new count already stored.
    OnRewardedWatched.Raise();
}

void RewardedCampaignManager::OnRewardedVideoDisplayFailed() {
    OnAdStatus.Raise(false);
    Log::Info("Rewarded Campaign Manager | Reward Ad Shown is failed!");
}

void RewardedCampaignManager::CheckIfRewardedEnds() {
    const NewRewardedCampaign& campaign = CurrentCampaign();
    // At least, not equal: a count that ran past the last ad still pays, once.
    if (IsEmpty(campaign) || StaticPlayerPref::RewardedHasPlayerFinishedCurrentCampaign() ||
        rewardedAdCount < campaign.rewardCount) {
        return;
    }
    // Copied before the reset, and into a member because `Claim` runs on after this method
    // returns. The reset sets the finished mark before anything is claimed, so another call during
    // the animation stops at the check above and pays nothing.
    _receiveGifts = GetCurrentCampaignGifts();
    ResetDataOnCampaignChange(false);
    Log::Info("Rewarded Campaign Manager | Ad count has reached to the last ad count in this campaign!");
    for (const economy::GiftClass& gift : _receiveGifts.giftClasses) {
        services::EventAnalyticsManager::EarnVirtualCurrencyEvent(
            "RewardedCampaign", EnumName(economy::GiftEnumConverter::ConvertToRewardedGiftType(gift.giftType)),
            gift.amount);
    }
    StartRoutine(Claim());
}

Routine RewardedCampaignManager::Claim() {
    // The step is handed to the claim popup before the campaign popup closes; otherwise
    // `IsEndedBy` would take that close for the end of the step.
    if (RewardedCampaignSequenceController::Instance) {
        RewardedCampaignSequenceController::Instance->ChangeSequencePopup(
            ui::PopupReferenceHolderMap::RewardedCampaignClaim());
    }
    if (const ui::Popup* popup = ui::PopupReferenceHolderMap::RewardedCampaign(); popup && ui::PopupManager::Instance) {
        co_await ui::PopupManager::Instance->ClosePopup(popup);
    }
    if (claim::GiftSystemPopupClaimController::Instance) {
        co_await claim::GiftSystemPopupClaimController::Instance->PlayClaimInOutForRewardedCampaign(_receiveGifts,
                                                                                                    false);
    }
}

void RewardedCampaignSequenceController::RewardedCampaignSequenceStart() {
    stepPopup = nullptr;
    // Set before anything reports, because a report that finds no step running is dropped.
    running = true;
    if (!RewardedCampaignManager::Instance) return OnSequenceElementNoAction();
    RewardedCampaignManager::Instance->StartRewardedCampaignSequence();
}

void RewardedCampaignSequenceController::ChangeSequencePopup(const ui::Popup* popup) {
    // A claim from the map's button belongs to no step.
    if (running) stepPopup = popup;
}

void RewardedCampaignSequenceController::OnSequenceElementCompleted() {
    // Clears the mark as it tests it: the first report of either kind ends the step, and later
    // ones stop here.
    if (!std::exchange(running, false)) return;
    stepPopup = nullptr;
    FeatureStep::OnSequenceElementCompleted();
}

void RewardedCampaignSequenceController::OnSequenceElementNoAction() {
    if (!std::exchange(running, false)) return;
    stepPopup = nullptr;
    FeatureStep::OnSequenceElementNoAction();
}

bool RewardedCampaignSequenceController::IsEndedBy(const ui::Popup* closed) const {
    // `closed` is tested for null because `stepPopup` is null too until a popup is set, and two
    // nulls would match.
    return running && closed && closed == stepPopup;
}

}  // namespace glimmer::features
