#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/pacing_rules.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::inline platform {
struct AdInfo;
enum class AdError;
}  // namespace glimmer::inline platform

namespace glimmer::store {

class IInterstitialShowCondition;
class InterstitialShowPerTime;

/// Why an interstitial was asked for.
enum class InterstitialType { Blank, GameWin, GameFail, GameWinExit, GameFailExit, Passive };

/// The only door to the ad network. Game time and sound stand still while an ad is on screen.
class AdsManager final : public Component {
public:
    using Callback = std::function<void()>;

    static inline Ref<AdsManager> Instance;

    /// The reward of the present rewarded ad is earned. Both events are emptied after every rewarded ad.
    Event<> videoDismissEvent;
    /// It failed, or was closed early.
    Event<> videoFailEvent;
    Event<> OnRewardedAdLoaded;

    /// The rules that a per-level strategy is built from; the remote configuration replaces them.
    store::InterstitalFirebaseCheck InterstitalFirebaseCheck;
    /// Of the last interstitial that was allowed.
    InterstitialType currentInterstitialType = InterstitialType::Blank;

    /// Whether the pacing allows an ad. If so exactly one callback runs: `interstitialShowSuccess` when the ad is
    /// hidden, `interstitialShowFail` (perhaps at once) when it can't be shown. Capture a `Ref`, not `this`.
    bool TryShowInterstitial(const std::string& tag, const std::string& interstitialEventName,
                             bool shouldCountPerAction, InterstitialType interstitialType,
                             Callback interstitialShowFail = {}, Callback interstitialShowSuccess = {});
    bool IsInterstitialVideoReady() const;
    /// The ad that greets a player who comes back to the game.
    void ShowInterstitialPausing();

    /// False too where there is no wrapper.
    static bool IsRewardedVideoReady();
    /// Subscribe to `videoDismissEvent` first. With no ad ready, nothing is raised.
    void ShowRewardedVideo(const std::string& tag);
    /// The callbacks take the place of all listeners, and end with `owner`. Either may be empty.
    void ShowRewardedVideo(const Tracked* owner, Callback onSuccess, Callback onFailed, const std::string& tag);

    /// The per-time strategy's seconds of play and its rules: 0 and null under per-level pacing.
    float GetGameTimerCount() const;
    void SetGameTimerCount(int amount);
    const InterstitialPerTime* GetInterstitialPerTimeData() const;

    static void SetMuted(bool muted);
    /// Stop and restart game time and sound.
    static void PauseGame();
    static void ResumeGame();
    /// Takes the interstitials' rules from the remote values, if they have any.
    static void TakeRemoteRules();

    void OnCreate() override;

private:
    static void CampaignShowSetup();
    void FetchCompleted(bool isSuccessful);
    void PaceByTime(const InterstitialPerTime& rules);
    void PaceByLevel();
    IInterstitialShowCondition& Pacing() const;

    void SetUpInterstitials();
    void LoadInterstitials();
    void EndInterstitial(bool shown);
    void OnInterstitialLoadFailed(const std::string& unit, AdError error);
    void OnInterstitialDisplayFailed(const std::string& unit, AdError error);
    void OnInterstitialHidden(const AdInfo& ad);

    void SetUpRewarded();
    void LoadRewarded();
    void FailRewarded();
    void ClearRewardedListeners();
    void GetReward();
    void OnRewardedLoadFailed(const std::string& unit, AdError error);
    void OnRewardedDisplayFailed(const std::string& unit, AdError error);
    void OnRewardedHidden(const AdInfo& ad);

    /// One of the two is set.
    Ref<InterstitialShowPerTime> perTime;
    std::shared_ptr<IInterstitialShowCondition> perLevel;

    std::string interstitialAdUnitId, rewardedAdUnitId, interstitialAppOpenAdUnitId;
    std::string countryCode;
    Callback onInterstitialShowFail, onInterstitialShowSuccess;
    int interstitialRetryAttempt = 0, rewardedRetryAttempt = 0;
    bool receiveReward = false;
};

}  // namespace glimmer::store
