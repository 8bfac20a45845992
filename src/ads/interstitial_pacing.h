#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/pacing_rules.h"
#include "platform/runtime/component.h"

namespace glimmer::store {

/// Decides whether an interstitial may interrupt the player.
class IInterstitialShowCondition {
public:
    virtual ~IInterstitialShowCondition() = default;

    virtual bool CanShowInterstitial(const std::string& tag, int openedLevel, const std::string& interstitialEventName,
                                     bool shouldCountPerAction) = 0;
    /// The master switch.
    virtual bool ShowInterstitial() const = 0;
};

/// An ad at every n-th level end.
class InterstitialShowPerLevel final : public IInterstitialShowCondition {
public:
    explicit InterstitialShowPerLevel(InterstitalFirebaseCheck rules) : rules(rules) {}

    bool CanShowInterstitial(const std::string& tag, int openedLevel, const std::string& interstitialEventName,
                             bool shouldCountPerAction) override;
    bool ShowInterstitial() const override { return rules.ShowInterstitial; }

private:
    bool IsOccasion(const std::string& tag, const std::string& eventName) const;

    InterstitalFirebaseCheck rules;
    int levelEndCountPerSession = 0;
};

/// When a return to the game gets no ad: assets/data/InterstitialSystemShowCondition.json.
struct InterstitialSystemShowCondition {
    /// The roles of the popups from which a player leaves for a good reason, such as to pay or to rate.
    std::vector<std::string> PositivePopups;
    /// Seconds after any ad.
    int AdShowCooldown = 0;
    GLIMMER_JSON_FIELDS(PositivePopups, AdShowCooldown)
};

/// An ad once enough time has been played, and one on coming back to the game. As a component of the ad wrapper's
/// object, it goes on watching for returns after another strategy has replaced it.
class InterstitialShowPerTime final : public Component, public IInterstitialShowCondition {
public:
    /// Seconds played in levels since the last ad.
    float GameTimeCount = 0;

    explicit InterstitialShowPerTime(InterstitialPerTime rules) : rules(std::move(rules)) {}

    bool CanShowInterstitial(const std::string& tag, int currentLevel, const std::string& interstitialEventName,
                             bool shouldCountPerAction) override;
    bool ShowInterstitial() const override { return rules.ShowInterstitial; }
    const InterstitialPerTime& GetPerTimeData() const { return rules; }

    void OnCreate() override;
    void LateUpdate() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

private:
    void StartStopCounter();
    void ResetTime();
    std::optional<float> Threshold(int level) const;
    bool IsBlocked(int level) const;
    bool WatchesForReturns() const;

    InterstitialPerTime rules;
    InterstitialSystemShowCondition returnRules;
    bool isCounting = false;
    /// An ad was allowed since the counter last started.
    bool adShowed = false;
    /// The last pause happened outside the positive popups.
    bool showAdPausing = false;
    bool cooldownOver = true;
};

}  // namespace glimmer::store
