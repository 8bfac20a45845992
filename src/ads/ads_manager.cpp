/*
 * Loads, shows and reloads interstitial, app-open and rewarded ads, and stops the game while one
 * is up. OnCreate sets a pacing strategy and then starts the network, whose Initialized event
 * subscribes the handlers and asks for the first ads. A show call stores its callbacks, shows the
 * ad and pauses; the hidden or failed handler later runs the callbacks, resumes the game and loads
 * the next ad. Interstitials keep one pair of callbacks, rewarded ads two events and the
 * receiveReward flag. Pacing may change once the remote configuration has been fetched.
 */
#include "ads/ads_manager.h"

#include "ads/ad_reports.h"
#include "ads/interstitial_pacing.h"
#include "content/segmentation/segmentation_controller.h"
#include "foundation/data/versioned_data.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/audio/audio.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/time.h"
#include "platform/storage/settings.h"
#include "services/config/fire_events.h"

namespace glimmer::store {
namespace {

using PacingRecord = VersionedData<InterstitialPerData>;
constexpr std::string_view PacingKey = "AdsPerTimeData";

/// 2, 4, 8... up to 64 seconds.
double RetryDelay(int attempt) {
    // Callers raise their counter before they ask, so the first failure waits 2 seconds and the
    // sixth 64. The cap also keeps the shift within an int however long the failures go on.
    constexpr int MostDoublings = 6;
    return 1 << std::min(attempt, MostDoublings);
}

/// What happens to one ad mustn't restart the game behind another.
void ResumeUnlessAdShows() {
    // Loads go on in the background, so an interstitial's load may fail while a rewarded ad is on
    // screen.
    if (!AdNetwork::IsShowing()) AdsManager::ResumeGame();
}

}  // namespace

void AdsManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingleton(this, Instance)) return;
    CampaignShowSetup();
    // Must come before the network starts: SetUpInterstitials asks Pacing(), which needs a
    // strategy to return. Time pacing is used here whatever the record's IsUsingNewSystem says;
    // FetchCompleted makes that choice.
    PaceByTime(PacingRecord::LoadLocalData(PacingKey).InterstitialPerTime);
    StartRoutine(AdReports::CountEngagement());

    interstitialAdUnitId = Settings::GetString("ads.interstitialUnit");
    interstitialAppOpenAdUnitId = Settings::GetString("ads.appOpenUnit");
    rewardedAdUnitId = Settings::GetString("ads.rewardedUnit");
    SetMuted(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::Music, 1) <= 0);
    // Subscribed before Initialize(), so that the event can't be missed. The country is stored
    // first because the revenue handlers set up below it send it along.
    AdNetwork::Initialized.SubscribeOnce(this, [this](const std::string& country) {
        countryCode = country;
        SetUpInterstitials();
        SetUpRewarded();
    });
    AdNetwork::SetSdkKey(Settings::GetString("ads.sdkKey"));
    AdNetwork::Initialize();

    services::FireEvents::OnFetchCompletedStatic.Subscribe(this, &AdsManager::FetchCompleted);
}

void AdsManager::CampaignShowSetup() {
    const auto starts = PlayerPrefsManager::TryGetPrefValue<int>(PlayerPrefsEnums::CampaignSessionCheck);
    // Counts starts from 0: a missing value becomes 0, the next start makes it 1.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::CampaignSessionCheck, starts ? *starts + 1 : 0);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::CampaignWindowOpen, 0);
}

void AdsManager::TakeRemoteRules() {
    const auto rules =
        services::FireEvents::RemoteConfigGetValue<store::InterstitalFirebaseCheck>("InterstitalFirebaseCheck");
    // Without a remote value the present rules stay. With one, the manager must already exist, as
    // this static method writes through Instance.
    if (!rules) return;
    Instance->InterstitalFirebaseCheck = *rules;
    Log::Info("InterstitialCheckData updated to : {}", ToJson(*rules));
}

void AdsManager::SetMuted(bool muted) {
    AdNetwork::SetMuted(muted);
}

void AdsManager::PauseGame() {
    // Pauses aren't counted: one ResumeGame undoes any number of them, and it sets the scale to 1
    // whatever it was before.
    Time::SetScale(0);
    Audio::SetPaused(true);
}

void AdsManager::ResumeGame() {
    Time::SetScale(1);
    Audio::SetPaused(false);
}

// Pacing

void AdsManager::FetchCompleted(bool isSuccessful) {
    // After a failed fetch the time pacing chosen in OnCreate stays.
    if (!isSuccessful) return;
    const InterstitialPerData record = PacingRecord::LoadFromRemoteConfigIfNewer(PacingKey);
    Log::Info("AdSystem | Per Time System : {0}", ToText(record.IsUsingNewSystem));
    if (record.IsUsingNewSystem) return PaceByTime(record.InterstitialPerTime);

    using content::SegmentationController;
    // Level pacing waits for the segmentation data. Until that is ready the time strategy stays in
    // place, so Pacing() still has something to return.
    if (SegmentationController::Instance && SegmentationController::Instance->IsDataReady) return PaceByLevel();
    SegmentationController::OnDataBecomeReady.SubscribeOnce(this, [this] { PaceByLevel(); });
}

void AdsManager::PaceByTime(const InterstitialPerTime& rules) {
    perTime = Object().Add<InterstitialShowPerTime>(rules);
    // Needed for the switch to take effect, since Pacing() prefers perLevel whenever it is set.
    perLevel = nullptr;
}

void AdsManager::PaceByLevel() {
    perLevel = std::make_shared<InterstitialShowPerLevel>(InterstitalFirebaseCheck);
    perTime = nullptr;
}

IInterstitialShowCondition& AdsManager::Pacing() const {
    return perLevel ? *perLevel : *perTime;
}

float AdsManager::GetGameTimerCount() const {
    return perTime ? perTime->GameTimeCount : 0;
}

void AdsManager::SetGameTimerCount(int amount) {
    if (perTime) perTime->GameTimeCount = static_cast<float>(amount);
}

const InterstitialPerTime* AdsManager::GetInterstitialPerTimeData() const {
    return perTime ? &perTime->GetPerTimeData() : nullptr;
}

// Interstitials

void AdsManager::SetUpInterstitials() {
    AdCallbacks& callbacks = AdNetwork::Interstitial;
    callbacks.Loaded.Subscribe(this, [this](const AdInfo&) { interstitialRetryAttempt = 0; });
    callbacks.LoadFailed.Subscribe(this, &AdsManager::OnInterstitialLoadFailed);
    callbacks.DisplayFailed.Subscribe(this, &AdsManager::OnInterstitialDisplayFailed);
    callbacks.Hidden.Subscribe(this, &AdsManager::OnInterstitialHidden);
    callbacks.RevenuePaid.Subscribe(this, [this](const AdInfo& ad) {
        using enum AdReports::Kind;
        // Both interstitial units share one set of callbacks, so only the unit's id tells an
        // app-open ad's revenue from a level's.
        AdReports::RevenuePaid(ad.adUnitId == interstitialAppOpenAdUnitId ? AppOpen : Interstitial, ad, countryCode);
    });
    // If the rules are off now, nothing is loaded here; TryShowInterstitial asks for an ad when it
    // finds none ready.
    if (Pacing().ShowInterstitial()) LoadInterstitials();
}

void AdsManager::LoadInterstitials() {
    AdNetwork::Load(AdFormat::Interstitial, interstitialAdUnitId);
    if (!interstitialAppOpenAdUnitId.empty()) AdNetwork::Load(AdFormat::Interstitial, interstitialAppOpenAdUnitId);
}

bool AdsManager::IsInterstitialVideoReady() const {
    return AdNetwork::IsReady(interstitialAdUnitId);
}

bool AdsManager::TryShowInterstitial(const std::string& tag, const std::string& interstitialEventName,
                                     bool shouldCountPerAction, InterstitialType interstitialType,
                                     Callback interstitialShowFail, Callback interstitialShowSuccess) {
    // Asked before readiness is looked at, and on every call, because the level strategy counts
    // level ends in here. The answer true means allowed, not shown: with no ad ready the failure
    // callback runs and the result is still true.
    const bool allowed =
        Pacing().CanShowInterstitial(tag, StaticPlayerPref::OpenLevel(), interstitialEventName, shouldCountPerAction);
    const bool ready = IsInterstitialVideoReady();
    // Requested even if the pacing refuses this time, so that an ad can be ready for a later
    // occasion.
    if (!ready) AdNetwork::Load(AdFormat::Interstitial, interstitialAdUnitId);
    if (!allowed) return false;

    if (ready) {
        // Stored before Show, because EndInterstitial takes them from these fields.
        onInterstitialShowFail = std::move(interstitialShowFail);
        onInterstitialShowSuccess = std::move(interstitialShowSuccess);
        AdReports::InterstitialShown(interstitialEventName, GetGameTimerCount());
        AdNetwork::Show(AdFormat::Interstitial, interstitialAdUnitId, tag);
        PauseGame();
    } else if (interstitialShowFail) {
        // The game was never paused on this path, so there is nothing to resume. Time pacing
        // itself refuses when no ad is ready, so this chiefly serves level pacing.
        interstitialShowFail();
    }
    currentInterstitialType = interstitialType;
    return true;
}

void AdsManager::ShowInterstitialPausing() {
    const std::string& unit = interstitialAppOpenAdUnitId;
    if (unit.empty()) return;
    // This return is passed over; the ad asked for here can serve a later one. Pacing() isn't
    // consulted, so the caller must have checked the rules.
    if (!AdNetwork::IsReady(unit)) return AdNetwork::Load(AdFormat::Interstitial, unit);
    AdReports::AppOpenShown(GetGameTimerCount());
    AdNetwork::Show(AdFormat::Interstitial, unit, "passive");
    PauseGame();
}

void AdsManager::EndInterstitial(bool shown) {
    // Both are let go, so that a later app-open ad finds no level's callback.
    const Callback fail = std::exchange(onInterstitialShowFail, {}),
                   success = std::exchange(onInterstitialShowSuccess, {});
    // The fields are already empty by now, so a callback may start another interstitial and store
    // its own pair. Resuming comes last for the same reason: if the callback put up a new ad, the
    // game stays paused.
    if (const Callback& callback = shown ? success : fail) Faults::Contain("an interstitial's callback", callback);
    ResumeUnlessAdShows();
}

void AdsManager::OnInterstitialLoadFailed(const std::string&, AdError error) {
    ResumeUnlessAdShows();
    Log::Info("Interstitial failed to load with error code: {}", error);
    // Retries both units, whichever failed; they share one counter, which a successful load of
    // either sets back to 0.
    After(RetryDelay(++interstitialRetryAttempt), [this] { LoadInterstitials(); });
}

void AdsManager::OnInterstitialDisplayFailed(const std::string&, AdError error) {
    Log::Info("Interstitial failed to display with error code: {}", error);
    EndInterstitial(false);
    // Reloads without a delay. Should that load fail, OnInterstitialLoadFailed spaces out the
    // retries.
    LoadInterstitials();
}

void AdsManager::OnInterstitialHidden(const AdInfo& ad) {
    StaticPlayerPref::SetInterstitialAdCount(StaticPlayerPref::InterstitialAdCount() + 1);
    EndInterstitial(true);
    // Only the unit just used is empty, so only that one is loaded again.
    AdNetwork::Load(AdFormat::Interstitial, ad.adUnitId);
}

// Rewarded ads

void AdsManager::SetUpRewarded() {
    AdCallbacks& callbacks = AdNetwork::Rewarded;
    callbacks.Loaded.Subscribe(this, [this](const AdInfo&) {
        OnRewardedAdLoaded.Raise();
        rewardedRetryAttempt = 0;
    });
    callbacks.LoadFailed.Subscribe(this, &AdsManager::OnRewardedLoadFailed);
    callbacks.DisplayFailed.Subscribe(this, &AdsManager::OnRewardedDisplayFailed);
    callbacks.Displayed.Subscribe(this, [](const AdInfo&) { Log::Info("Rewarded ad displayed"); });
    callbacks.Clicked.Subscribe(this, [](const AdInfo&) { Log::Info("Rewarded ad clicked"); });
    callbacks.RewardReceived.Subscribe(this, [this](const AdReward&, const AdInfo&) { GetReward(); });
    callbacks.Hidden.Subscribe(this, &AdsManager::OnRewardedHidden);
    callbacks.RevenuePaid.Subscribe(
        this, [this](const AdInfo& ad) { AdReports::RevenuePaid(AdReports::Kind::Rewarded, ad, countryCode); });
    LoadRewarded();
}

void AdsManager::LoadRewarded() {
    AdNetwork::Load(AdFormat::Rewarded, rewardedAdUnitId);
}

bool AdsManager::IsRewardedVideoReady() {
    return Instance && AdNetwork::IsReady(Instance->rewardedAdUnitId);
}

void AdsManager::ShowRewardedVideo(const std::string& tag) {
    AdReports::RewardedRequested(tag);
    // The request has been reported by now, ready or not; RewardedShown counts only ads that go on
    // to Show.
    if (!IsRewardedVideoReady()) return Log::Info("Rewarded ad is not ready");
    // Cleared before each show, as OnRewardedHidden reads it to tell an earned reward from an ad
    // closed early.
    receiveReward = false;
    AdReports::RewardedShown();
    AdNetwork::Show(AdFormat::Rewarded, rewardedAdUnitId, tag);
    PauseGame();
}

void AdsManager::ShowRewardedVideo(const Tracked* owner, Callback onSuccess, Callback onFailed,
                                   const std::string& tag) {
    // With no ad ready the listeners are left as they are, and neither of the new callbacks is
    // stored or run.
    if (IsRewardedVideoReady()) {
        ClearRewardedListeners();
        if (onSuccess) videoDismissEvent.Subscribe(owner, std::move(onSuccess));
        if (onFailed) videoFailEvent.Subscribe(owner, std::move(onFailed));
    }
    ShowRewardedVideo(tag);
}

void AdsManager::GetReward() {
    // Set first, so that the ad's Hidden event doesn't also raise the failure. The two reports
    // stand on either side of the event that hands out the reward.
    receiveReward = true;
    AdReports::RewardEarned();
    videoDismissEvent.Raise();
    AdReports::RewardGiven();
    ClearRewardedListeners();
}

void AdsManager::FailRewarded() {
    videoFailEvent.Raise();
    ClearRewardedListeners();
}

// Both go together: an ad ends in success or failure, and the callback that didn't run mustn't
// answer for the next ad.
void AdsManager::ClearRewardedListeners() {
    videoDismissEvent.Clear();
    videoFailEvent.Clear();
}

void AdsManager::OnRewardedLoadFailed(const std::string&, AdError error) {
    Log::Info("Rewarded ad failed to load with error code: {}", error);
    FailRewarded();
    // A failed load backs off like the interstitials', with its own counter; a failed display
    // reloads at once.
    After(RetryDelay(++rewardedRetryAttempt), [this] { LoadRewarded(); });
    ResumeUnlessAdShows();
}

void AdsManager::OnRewardedDisplayFailed(const std::string&, AdError error) {
    Log::Info("Rewarded ad failed to display with error code: {}", error);
    FailRewarded();
    LoadRewarded();
    ResumeUnlessAdShows();
}

void AdsManager::OnRewardedHidden(const AdInfo&) {
    ResumeUnlessAdShows();
    // The flag stays true until the next show, so an earned reward passes by here without a
    // failure.
    if (!receiveReward) FailRewarded();
    LoadRewarded();
}

}  // namespace glimmer::store
