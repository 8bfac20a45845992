#pragma once

#include "platform/runtime/component.h"
#include "ui/bars/map_feature.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::economy {

enum class DailyRewardState { UnDefinedRewardState, FreeDailyRewardAvaible, AdsDailyReward, DailyRewardNotAvaible };

/// The daily wheel's rules: one free spin and one for an ad, each UTC day. It is also the wheel's step on the map.
class DailyRewards final : public Component, public ui::ISequenceElementOnFinish, public ui::IObjectCanOpen {
public:
    /// The checks of this run that got as far as looking at the day.
    static inline int dailyRewardCounter = 0;

    /// The map's button, and its badge.
    Ref<SceneObject> DailyRewardMap, Warning;
    int maxFreeRewardCount = 1, maxAdsRewardCount = 1;
    /// A new day is noticed, and the wheel opens by itself, at one check in this many.
    int dailyRewardPeriod = 5;

    /// Makes one if the scene has none.
    static DailyRewards& instance();

    /// The spins taken since the last reset.
    static int FreeDailyRewardCounter();
    static int AdsDailyRewardCounter();
    DailyRewardState DailyRewardStatus() const { return status; }

    void DailyRewardSequenceStart() { CheckDailyRerwardActiveted(); }
    void CheckDailyRerwardActiveted();
    /// `state` is true when the map's sequence asks, and waits for an answer.
    void CheckDailyReward(bool state);
    void CheckSameDayDailyReward();
    /// Stamps the time, and counts the spin that the present state offered.
    void ClaimPrize();
    /// For testers.
    void Reset();

    /// It never hides the button.
    void DailyRewardIconControl(bool show);
    void ShowWarning(bool shown);
    bool ObjectCanOpen() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsAdSpinLeft() const;
    void OpenWheel();
    void HideMapButton();

    static inline Ref<DailyRewards> current;

    DailyRewardState status = DailyRewardState::UnDefinedRewardState;
};

}  // namespace glimmer::economy
