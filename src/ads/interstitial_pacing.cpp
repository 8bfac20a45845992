/*
 * Decides whether an interstitial may be shown, by one of two strategies. The level strategy looks
 * at how a level ended and counts such ends. The time strategy runs a clock during play and
 * compares it with a threshold for the level; showing an ad stops the clock, and ResetTime sets it
 * to zero and starts a cooldown. The time strategy also watches the app being left and entered
 * again: OnPause notes whether an ad would be welcome, and OnFocus acts on that note.
 */
#include "ads/interstitial_pacing.h"

#include "ads/ads_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/services/ad_network.h"
#include "platform/storage/paths.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/played_map.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::store {

using ui::SceneController;

bool InterstitialShowPerLevel::IsOccasion(const std::string& tag, const std::string& eventName) const {
    if (tag == "GameOver") {
        // The exit rule wins over the plain one: with both switched on, "failed" is refused and
        // only "failedExit" passes. Wins work the same way, and other tags always pass.
        if (rules.ShowInterstitialOnFailExit) return eventName == "failedExit";
        return rules.ShowInterstitialOnLevelFail && eventName == "failed";
    }
    if (tag == "GameWin") {
        if (rules.ShowInterstitialOnWinExit) return eventName == "winExit";
        return rules.ShowInterstitialOnLevelWin && eventName == "win";
    }
    return true;
}

bool InterstitialShowPerLevel::CanShowInterstitial(const std::string& tag, int,
                                                   const std::string& interstitialEventName,
                                                   bool shouldCountPerAction) {
    // The level comes from the preferences; the one passed in is ignored here.
    const int level = StaticPlayerPref::LastOpenedLevel();
    if (!IsOccasion(tag, interstitialEventName) || level < rules.StartingLevelToShowInterstitial) return false;

    const bool showsAds = !StaticPlayerPref::RemoveAdsActive();
    // The starting level's win always has one: uncounted, and whatever the master switch says.
    if (level == rules.StartingLevelToShowInterstitial && level >= 1 && tag == "GameWin" && showsAds) return true;

    // Counted before the switches are looked at, so level ends add up even while ads are off. A
    // call that doesn't count is judged by the number as it stands.
    if (shouldCountPerAction) ++levelEndCountPerSession;
    return rules.ShowInterstitial && showsAds && IsMultiple(levelEndCountPerSession, rules.ShowInterstitialPerAction);
}

void InterstitialShowPerTime::OnCreate() {
    SceneController::OnSceneLoaded.Subscribe(this, &InterstitialShowPerTime::StartStopCounter);
    // An interstitial restarts the clock when it closes, a rewarded ad as soon as it appears, so
    // watching a rewarded ad also puts off the next interstitial.
    AdNetwork::Interstitial.Hidden.Subscribe(this, [this](const AdInfo&) { ResetTime(); });
    AdNetwork::Rewarded.Displayed.Subscribe(this, [this](const AdInfo&) { ResetTime(); });
    returnRules = FromJson<InterstitialSystemShowCondition>(Resources::LoadText("InterstitialSystemShowCondition"));
    Log::Info("InterstitialShowPerTime | IsOnAppPauseUsing: {0}", ToText(rules.IsOnAppPauseUsing));
}

void InterstitialShowPerTime::LateUpdate() {
    if (isCounting && !adShowed) GameTimeCount += Time::Delta();
}

void InterstitialShowPerTime::StartStopCounter() {
    // Counting begins one level early, so that time can already be on the clock at the opening
    // level: with OpeningLevel 10, level 9 counts and level 8 doesn't.
    isCounting = SceneController::IsCurrentSceneGame() &&
                 StaticPlayerPref::LastOpenedLevel() >= rules.OpeningLevel - 1 && !ui::PlayedMap::OnRewardMap();
    // Left alone outside counted scenes, so after an ad the clock stands until the next one that
    // counts.
    if (isCounting) adShowed = false;
}

bool InterstitialShowPerTime::CanShowInterstitial(const std::string&, int currentLevel, const std::string&, bool) {
    if (StaticPlayerPref::RemoveAdsActive() || !rules.ShowInterstitial) return false;
    if (IsBlocked(currentLevel)) {
        Log::Info("InterstitialShowPerTime | Blocked Level");
        return false;
    }
    if (const std::optional<float> threshold = Threshold(currentLevel); !threshold || GameTimeCount < *threshold) {
        Log::Info("InterstitialShowPerTime | Game scene timer lower than formula : {0}", GameTimeCount);
        return false;
    }
    // Checked before adShowed is set, or the clock would stop for an ad that can't appear.
    // GameTimeCount is kept, because the manager reports it when showing the ad.
    if (!AdsManager::Instance->IsInterstitialVideoReady()) return false;
    Log::Info("InterstitialShowPerTime | Interstitial showed game timer : {0}", GameTimeCount);
    adShowed = true;
    return true;
}

std::optional<float> InterstitialShowPerTime::Threshold(int level) const {
    for (const auto& range : rules.LevelRanges) {
        if (range.StartRange <= level && level <= range.EndRange && level >= rules.OpeningLevel) return range.Time;
        // Levels from the last range's end onwards use its time. With ranges 1-10 at 60 seconds
        // and 11-20 at 40, level 15 gets 40 from its own range and level 25 gets 40 from here. An
        // empty list, or a gap between ranges, gives no threshold, which the caller takes as a
        // refusal.
        if (level >= rules.LevelRanges.back().EndRange) return rules.LevelRanges.back().Time;
    }
    return std::nullopt;
}

bool InterstitialShowPerTime::IsBlocked(int level) const {
    return std::ranges::count(rules.BlockedLevels, level) > 0;
}

void InterstitialShowPerTime::ResetTime() {
    GameTimeCount = 0;
    // Clearing showAdPausing means that the app must be left again before another return can show
    // an ad.
    showAdPausing = cooldownOver = false;
    Log::Info("InterstitialShowPerTime | Cooldown is started!");
    After(returnRules.AdShowCooldown, [this] {
        Log::Info("InterstitialShowPerTime | Cooldown is over!");
        cooldownOver = true;
    });
}

bool InterstitialShowPerTime::WatchesForReturns() const {
    return rules.IsOnAppPauseUsing && !SceneController::IsCurrentSceneMenu();
}

void InterstitialShowPerTime::OnPause(bool paused) {
    if (!paused || !WatchesForReturns()) return;
    const ui::Popup* popup = ui::PopupManager::Instance ? ui::PopupManager::Instance->ActivePopup() : nullptr;
    // Judged on leaving, by the popup then active. Without a popup or a popup manager the ad is
    // allowed; the log below is reached only with a popup.
    showAdPausing = !popup || std::ranges::count(returnRules.PositivePopups, popup->name) == 0;
    if (showAdPausing) return Log::Info("Application is Paused!");
    Log::Info("InterstitialShowPerTime | Popup stack contains positive popup can't show interstitial. Popup : {0}",
              popup->name);
}

void InterstitialShowPerTime::OnFocus(bool focused) {
    if (!focused || !WatchesForReturns()) return;
    const int level = StaticPlayerPref::OpenLevel();
    if (StaticPlayerPref::RemoveAdsActive() || level < rules.OpeningLevel) return;

    if (rules.ShowInterstitial && showAdPausing && cooldownOver && !IsBlocked(level)) {
        Log::Info("InterstitialShowPerTime | Interstitial showed with pausing.");
        AdsManager::Instance->ShowInterstitialPausing();
        // Starts the cooldown at once, so a second focus event without a pause in between shows
        // nothing.
        ResetTime();
    }
    Log::Info("Application is Focused!");
}

}  // namespace glimmer::store
