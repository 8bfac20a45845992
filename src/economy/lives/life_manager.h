#pragma once

#include <optional>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/text/date_time.h"

namespace glimmer::economy {

/// Refills lives, also for the time that the game was closed, and counts down unlimited lives, by the network clock.
/// The count and the unlimited end themselves are the wallet's.
class LifeManager final : public Component {
public:
    static constexpr int StandardMaxLives = 5;
    static constexpr int BattlePassMaxLives = 8;

    static inline Ref<LifeManager> Instance;
    static inline int maxLifeCount = StandardMaxLives;

    /// About once a second while unlimited time remains, and once when there is none.
    Event<> lifeUnlimitedActive, lifeUnlimitedDeactive;
    /// About once a second while a life is on its way, except in unlimited time; and when it has come.
    Event<> singleLifeCountOnCountdown, singleLifeCountOnFinished;

    /// The time to the next life, as of the last tick.
    TimeSpan intervalCountDown;
    /// A change applies from the next life on.
    int lifeRegenerationIntervalSec = 900;

    /// As the counters show it; 0 without a wallet.
    static int SingleLifeCount();
    static void SetSingleLifeCount(int count);
    static bool UnlimitedLifeActive() { return unlimitedLifeActive; }
    static void SetUnlimitedLifeActive(bool active) { unlimitedLifeActive = active; }

    /// Reaching the maximum ends the countdown, and cuts off what is above it.
    static void AddLife(int amount);
    static void RestoreLives();
    /// Nothing at 0, or on the reward map. Callers skip it in unlimited time.
    void SpendLife();

    /// Unlimited lives.
    void AddMinutes(int minutes);
    void AddHours(int hours);
    /// As the counters show it; negative when over.
    TimeSpan RemainingUnlimitedTime() const;

    DateTime NextLifeDateTime() const { return nextLifeDateTime; }
    /// Sets the refill interval; a value below 1 is ignored.
    void SetRefillMinutes(int minutes);
    /// For testers: the next life comes a minute sooner.
    void SetLifeCountDown();

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

private:
    void AwakeCheckSingleLife();
    /// Takes back what a catch-up by the device clock alone gave beyond what network time finds due.
    void SettleUnconfirmedCatchUp();
    /// The catch-up outlives the run, as the player may quit before network time answers.
    void LoadUnconfirmedCatchUp();
    void KeepUnconfirmedCatchUp() const;
    /// A life for each whole interval; the rest counts toward the next.
    void GiveLivesFor(std::int64_t seconds);
    void CountDownTo(DateTime nextLife);
    Routine StartSingleRegenerationTimeCount();
    void SingleLifeOnFinished();
    void SingleLifeFull();

    void AwakeCheckUnlimitedLife();
    void RestartUnlimitedTimeCount();
    Routine StartUnlimitedTimeCount();
    void CheatControl();
    static bool IsNetworkTimeKnown();
    /// Undoes the shift made by the device clock unless network time too finds the clock gone back.
    void SettleUnconfirmedShift(DateTime networkNow);

    void DisplayValuesUpdatedHandler();
    void HandleConnectionChanged(bool usingNetworkTime);
    void StampExit();
    void SetPrefsOnQuit();

    static inline bool unlimitedLifeActive = false;

    /// A shift of the unlimited end made by the device clock alone, and the exit that it found itself behind.
    struct UnconfirmedShift {
        DateTime before, after, exit;
        bool exitByNetwork;
    };
    std::optional<UnconfirmedShift> unconfirmedShift;
    /// The lives before and after the start's catch-up by the device clock alone, and where its time was counted from.
    struct UnconfirmedCatchUp {
        int before, after;
        DateTime from;
    };
    std::optional<UnconfirmedCatchUp> unconfirmedCatchUp;

    DateTime exitDateTime, nextLifeDateTime;
    RoutineHandle unlimitedRoutine, refillRoutine;
    bool isInitialized = false, isQuitting = false;
};

}  // namespace glimmer::economy
