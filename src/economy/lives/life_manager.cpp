/*
 * Gives lives back over time, runs the timer of unlimited life and copes with clocks that jump.
 * OnCreate catches up on the time since the stored exit; then a routine counts down to
 * nextLifeDateTime, and its end raises singleLifeCountOnFinished, which grants lives and starts
 * the next countdown. What the device clock alone granted or shifted is remembered and settled
 * once network time is known. Leaving the game stores the exit time and the elapsed part of the
 * countdown, from which the next start goes on.
 */
#include "economy/lives/life_manager.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/date_time_manager.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "ui/scenes/played_map.h"

namespace glimmer::economy {
namespace {

/// A shade under a second, so that a countdown never skips a number.
constexpr double TickSeconds = 0.99;
/// How much of the running countdown had passed when the player left, in seconds.
constexpr std::string_view ElapsedKey = "SingleRegenerationTimeSpan";
/// A catch-up by the device clock alone that network time has yet to confirm: "before after from".
constexpr std::string_view CatchUpKey = "UnconfirmedLifeCatchUp";

// That the manager exists doesn't mean that it has network time yet; IsNetworkTimeKnown tells
// that.
const IDateTimeNowProvider& LifeClock() {
    if (const Ref<NetworkTimeManager> network = NetworkTimeManager::Instance()) return *network;
    return DefaultDateTimeNowProvider::Instance();
}

DateTime Now() {
    return LifeClock().UtcNow();
}

// Cuts toward zero: 1.9 s counts as 1, and -0.9 s as 0.
std::int64_t WholeSeconds(TimeSpan span) {
    return span.Ticks() / TimeSpan::TicksPerSecond;
}

/// The rules go by the actual store: the displayed one lags while rewards fly.
const GiftsStored& Actual() {
    return GiftManager::Instance->ActualUserGifts();
}

bool IsFull() {
    return Actual().singleLife >= LifeManager::maxLifeCount;
}

// Adds in 64 bits and caps before the cast, so a very long absence can't overflow the int. With 3
// lives, a maximum of 5 and 40 to give, the result is 5.
void GiveUpToMaximum(std::int64_t lives) {
    LifeManager::SetSingleLifeCount(
        static_cast<int>(std::min<std::int64_t>(Actual().singleLife + lives, LifeManager::maxLifeCount)));
}

}  // namespace

void LifeManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    // The interval, the listeners and the maximum come first: the catch-up below divides by the
    // interval, stops at the maximum and may start a countdown that raises these events.
    SetRefillMinutes(StaticGameVariables::LifeRefillMinutes());
    lifeUnlimitedActive.Subscribe(this, [] { SetUnlimitedLifeActive(true); });
    lifeUnlimitedDeactive.Subscribe(this, [] { SetUnlimitedLifeActive(false); });
    singleLifeCountOnFinished.Subscribe(this, &LifeManager::SingleLifeOnFinished);
    if (PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BattlePassBought) == 1) {
        maxLifeCount = BattlePassMaxLives;
    }

    // Reads exitDateTime, from which AwakeCheckSingleLife measures. The stored catch-up is loaded
    // before that step too, since the new one may extend it.
    AwakeCheckUnlimitedLife();
    LoadUnconfirmedCatchUp();
    AwakeCheckSingleLife();
    isInitialized = true;
    if (IsNetworkTimeKnown()) SettleUnconfirmedCatchUp();
    // Has to follow the catch-up, because it may stamp the exit as now and the time away would be
    // lost.
    CheatControl();
    NetworkTimeManager::OnConnectionStatusChanged.Subscribe(this, &LifeManager::HandleConnectionChanged);
    RestartUnlimitedTimeCount();
}

void LifeManager::OnStart() {
    GiftManager::Instance->OnDisplayValuesUpdated.Subscribe(
        this, [this](const GiftsStored&) { DisplayValuesUpdatedHandler(); });
}

// Gives the displayed count, or 0 while there is no GiftManager. The rules in this class read
// Actual() instead.
int LifeManager::SingleLifeCount() {
    return GiftManager::Instance ? GiftManager::Instance->DisplayedUserGifts().singleLife : 0;
}

void LifeManager::SetSingleLifeCount(int count) {
    GiftManager::Instance->SetGiftData(GiftType::SingleLife, count);
}

// Below the maximum, a running countdown goes on unchanged, so an added life doesn't cost the time
// already waited.
void LifeManager::AddLife(int amount) {
    GiveUpToMaximum(amount);
    if (IsFull()) Instance->SingleLifeFull();
}

void LifeManager::RestoreLives() {
    // A running countdown isn't stopped here; its routine finds the lives full at a later tick and
    // ends.
    if (!IsFull()) SetSingleLifeCount(maxLifeCount);
}

void LifeManager::SpendLife() {
    if (ui::PlayedMap::OnRewardMap() || Actual().singleLife <= 0) return;
    const bool wasFull = IsFull();
    SetSingleLifeCount(Actual().singleLife - 1);
    // Just the step down from full starts a countdown. From 3 to 2 one is already under way, and a
    // restart would lose its progress.
    if (wasFull) CountDownTo(Now().AddSeconds(lifeRegenerationIntervalSec));
}

void LifeManager::SetRefillMinutes(int minutes) {
    // A value below 1 leaves the interval as it was, so this can't set the zero that other methods
    // would divide by. The cap keeps the product in an int: 35791394 minutes are 2147483640 s.
    if (minutes >= 1) lifeRegenerationIntervalSec = std::min(minutes, INT_MAX / 60) * 60;
}

void LifeManager::SetLifeCountDown() {
    // The running countdown reads this field at each tick, so it needs no restart.
    nextLifeDateTime = nextLifeDateTime.AddMinutes(-1);
}

void LifeManager::AwakeCheckSingleLife() {
    const std::int64_t interval = lifeRegenerationIntervalSec;
    // A new player has nothing stored, and starts as if a whole refill had passed.
    const std::int64_t wholeRefill = interval * maxLifeCount;
    const std::int64_t counted = Preferences::HasKey(ElapsedKey)
                                     ? std::min<std::int64_t>(Preferences::GetInt(ElapsedKey), wholeRefill)
                                     : wholeRefill;
    Log::Info("SingleLifeCount: {}, already counted: {}", Actual().singleLife, counted);
    if (IsFull()) return SingleLifeFull();

    Log::Info("DateTime Now: {0}, exit date time: {1}", Now(), exitDateTime);
    // With 1800 s a life, 600 s counted before leaving and 4000 s away, this is 4600: two lives,
    // and the next in 800 s. A clock behind the exit can make the sum negative, which counts as 0.
    const std::int64_t passed = std::max<std::int64_t>(0, WholeSeconds(Now() - exitDateTime) + counted);
    Log::Info("passedTimeInSeconds{}addLife: {}", passed, passed / interval);
    const int before = Actual().singleLife;
    GiveLivesFor(passed);
    if (IsNetworkTimeKnown()) return;
    // An earlier run that ended before network time answered left its catch-up to be settled too.
    if (unconfirmedCatchUp && unconfirmedCatchUp->after == before) {
        // Keeps the first before and from, so that both runs are judged as one stretch: 1 to 2 and
        // then 2 to 4 become 1 to 4.
        unconfirmedCatchUp->after = Actual().singleLife;
    } else {
        // Dated from where the counted time began, not from the exit, so that network time
        // measures the same stretch.
        unconfirmedCatchUp = UnconfirmedCatchUp{before, Actual().singleLife, exitDateTime.AddSeconds(-counted)};
    }
    KeepUnconfirmedCatchUp();
}

void LifeManager::LoadUnconfirmedCatchUp() {
    const std::string text = Preferences::GetString(CatchUpKey);
    if (text.empty()) return;
    const std::vector<std::string> parts = Split(text, ' ');
    if (parts.size() == 3) {
        const auto before = TryParse<int>(parts[0]), after = TryParse<int>(parts[1]);
        const auto from = TryParse<std::int64_t>(parts[2]);
        if (before && after && from) {
            try {
                unconfirmedCatchUp = UnconfirmedCatchUp{*before, *after, DateTime::FromUnixSeconds(*from)};
                return;
            } catch (const std::out_of_range&) {
            }
        }
    }
    // Each failed check ends here, a date out of range included, and the entry is deleted so that
    // it isn't read again.
    Log::Warning("Lives | the unconfirmed catch-up stored is unreadable and dropped: \"{}\"", text);
    Preferences::DeleteKey(CatchUpKey);
}

void LifeManager::KeepUnconfirmedCatchUp() const {
    if (!unconfirmedCatchUp) return Preferences::DeleteKey(CatchUpKey);
    Preferences::SetString(CatchUpKey, fmt::format("{} {} {}", unconfirmedCatchUp->before, unconfirmedCatchUp->after,
                                                   unconfirmedCatchUp->from.ToUnixSeconds()));
}

void LifeManager::SettleUnconfirmedCatchUp() {
    // Emptied before the checks, so a catch-up is judged once whatever the outcome.
    const std::optional<UnconfirmedCatchUp> catchUp = std::exchange(unconfirmedCatchUp, std::nullopt);
    KeepUnconfirmedCatchUp();
    // Only lives that the device clock gave, and that nothing has spent or added to since.
    if (!catchUp || catchUp->after <= catchUp->before || Actual().singleLife != catchUp->after) return;
    const std::int64_t passed = std::max<std::int64_t>(0, WholeSeconds(Now() - catchUp->from));
    if (catchUp->before + passed / lifeRegenerationIntervalSec >= catchUp->after) return;
    Log::Warning("Lives | network time takes back the lives that a device clock ahead of it gave: {} for {} s away",
                 catchUp->after - catchUp->before, passed);
    // Goes back to the start and grants anew. If the device gave 1 to 4 but network time finds
    // 4000 s at 1800 s a life, the count returns to 1, gains 2, and the next life is 1400 s away.
    SetSingleLifeCount(catchUp->before);
    GiveLivesFor(passed);
}

void LifeManager::GiveLivesFor(std::int64_t seconds) {
    const std::int64_t interval = lifeRegenerationIntervalSec;
    GiveUpToMaximum(seconds / interval);
    if (IsFull()) return SingleLifeFull();
    // The remainder counts toward the next life and is smaller than the interval, so at least one
    // second is left to count.
    CountDownTo(Now().AddSeconds(static_cast<double>(interval - seconds % interval)));
}

void LifeManager::CountDownTo(DateTime nextLife) {
    // Set before the routine starts, which takes its first reading from it.
    nextLifeDateTime = nextLife;
    BehaviourExtensions::StartSingleRoutine(this, refillRoutine, StartSingleRegenerationTimeCount());
}

Routine LifeManager::StartSingleRegenerationTimeCount() {
    intervalCountDown = nextLifeDateTime - Now();
    // Tests the reading of the previous tick, so one under a second is still raised and waited out
    // before the end.
    while (WholeSeconds(intervalCountDown) > 0) {
        if (IsFull()) {
            SingleLifeFull();
            co_return;
        }
        intervalCountDown = nextLifeDateTime - Now();
        // Lives go on refilling under unlimited life; just the event is held back.
        if (!unlimitedLifeActive) singleLifeCountOnCountdown.Raise();
        co_await WaitFor::Seconds(TickSeconds);
    }
    singleLifeCountOnFinished.Raise();
}

void LifeManager::SingleLifeOnFinished() {
    // The countdown ends late when the game has been in the background, and that time counts too.
    const std::int64_t overshoot = std::max<std::int64_t>(0, WholeSeconds(Now() - nextLifeDateTime));
    // At 1800 s a life and 2000 s late, 3800 s count: two lives, and 1600 s to the next.
    GiveLivesFor(lifeRegenerationIntervalSec + overshoot);
}

void LifeManager::SingleLifeFull() {
    SetSingleLifeCount(maxLifeCount);
    nextLifeDateTime = Now();
    // An empty handle means that no countdown runs, and SetPrefsOnQuit and HandleConnectionChanged
    // go by that.
    std::exchange(refillRoutine, {}).Stop();
}

void LifeManager::AddMinutes(int minutes) {
    GiftManager::Instance->AddGiftData(GiftClass(GiftType::UnlimitedLife, minutes, UnlimitedTimeType::minutes));
    // The earlier routine may have ended already, so added time needs a new one.
    RestartUnlimitedTimeCount();
}

void LifeManager::AddHours(int hours) {
    GiftManager::Instance->AddGiftData(GiftClass(GiftType::UnlimitedLife, hours, UnlimitedTimeType::hours));
    RestartUnlimitedTimeCount();
}

TimeSpan LifeManager::RemainingUnlimitedTime() const {
    // Uses the displayed end date, so the timer follows what the player sees. The result is
    // negative once the time is over.
    return GiftManager::Instance->DisplayedUserGifts().UnlimitedLife() - Now();
}

void LifeManager::AwakeCheckUnlimitedLife() {
    if (!PlayerPrefsManager::HasPrefValue(PlayerPrefsEnums::ExitDateTime)) {
        Log::Info("new to new system, check if unlimited time exist");
        DateTimeManager::SetExitDateTimeToNow();
    }
    try {
        exitDateTime = DateTimeManager::GetParsedExitTime();
    } catch (const std::exception& error) {
        Log::Warning("Lives | the exit time is unreadable and counts as now: {}", error.what());
        StampExit();
    }
    Log::Info("unlimited end datetime: {}", Actual().UnlimitedLife());
}

void LifeManager::RestartUnlimitedTimeCount() {
    BehaviourExtensions::StartSingleRoutine(this, unlimitedRoutine, StartUnlimitedTimeCount());
}

Routine LifeManager::StartUnlimitedTimeCount() {
    Log::Info("StartUnlimitedTimeCount: DateTimeManager.Instance.UtcNow {0}", Now());
    Log::Info("StartUnlimitedTimeCount: UnlimitedLifeEndDate {0}", Actual().UnlimitedLife());
    while (WholeSeconds(RemainingUnlimitedTime()) > 0) {
        // Raised at each tick, not just on a change. With no time left the loop is skipped and the
        // end is raised at once, so listeners learn the state either way.
        lifeUnlimitedActive.Raise();
        co_await WaitFor::Seconds(TickSeconds);
    }
    lifeUnlimitedDeactive.Raise();
}

void LifeManager::CheatControl() {
    const DateTime now = Now();
    if (IsNetworkTimeKnown()) SettleUnconfirmedShift(now);
    if (now >= exitDateTime) return;
    if (IsNetworkTimeKnown() && !DateTimeManager::IsExitDateTimeByNetwork()) {
        // The device clock alone dated the last exit, and network time proves it was ahead: the player keeps all.
        Log::Warning("Lives | the last exit is dated {} after network time, and counts as now", exitDateTime - now);
        return StampExit();
    }

    // The clock has gone back behind the last exit: keep just the unlimited time that was left then.
    GiftsStored shifted(Actual(), LifeClock());
    // With the exit at 12:00, the end at 14:00 and the clock now at 10:00, 2 hours were left and
    // the new end is 12:00. The max below keeps the end from falling before the Unix epoch.
    const TimeSpan remaining = Actual().UnlimitedLife() - exitDateTime;
    shifted.Set(GiftType::UnlimitedLife, now + std::max(remaining, DateTime::UnixEpoch() - now));
    if (!IsNetworkTimeKnown()) {
        // Recorded before StampExit, which replaces both the exit and the note of which clock
        // dated it.
        unconfirmedShift = UnconfirmedShift{Actual().UnlimitedLife(), shifted.UnlimitedLife(), exitDateTime,
                                            DateTimeManager::IsExitDateTimeByNetwork()};
    }
    // Or the next check would take the same jump off again.
    StampExit();
    GiftManager::Instance->SetGiftData(shifted);
    Log::Error("CHEATER!");
}

bool LifeManager::IsNetworkTimeKnown() {
    const Ref<NetworkTimeManager> network = NetworkTimeManager::Instance();
    return network && network->IsUsingNetworkTime();
}

void LifeManager::SettleUnconfirmedShift(DateTime networkNow) {
    const std::optional<UnconfirmedShift> shift = std::exchange(unconfirmedShift, std::nullopt);
    // If the end date has changed since the shift, the old one no longer fits and isn't put back.
    if (!shift || Actual().UnlimitedLife() != shift->after) return;
    // Network time too is behind an exit that it dated itself: the clock did go back.
    if (networkNow < shift->exit && shift->exitByNetwork) return;
    GiftsStored restored(Actual(), LifeClock());
    restored.Set(GiftType::UnlimitedLife, shift->before);
    GiftManager::Instance->SetGiftData(restored);
    Log::Info("Lives | network time undoes the shift of unlimited lives made by the device clock");
}

void LifeManager::DisplayValuesUpdatedHandler() {
    AwakeCheckUnlimitedLife();
    RestartUnlimitedTimeCount();
}

void LifeManager::HandleConnectionChanged(bool usingNetworkTime) {
    if (!usingNetworkTime) return;
    SettleUnconfirmedCatchUp();
    // Loads the stored exit again for CheatControl, which may change the end date; the unlimited
    // timer therefore restarts last.
    AwakeCheckUnlimitedLife();
    CheatControl();
    // A countdown set by a clock that was ahead would keep the next life back.
    const DateTime latest = Now().AddSeconds(lifeRegenerationIntervalSec);
    if (refillRoutine && nextLifeDateTime > latest) CountDownTo(latest);
    RestartUnlimitedTimeCount();
}

void LifeManager::StampExit() {
    DateTimeManager::SetExitDateTimeToNow();
    // Read back from storage, so the field holds what the next start will parse.
    exitDateTime = DateTimeManager::GetParsedExitTime();
}

void LifeManager::SetPrefsOnQuit() {
    // A duplicate turned away in OnCreate never sets this flag, so it can't overwrite the stored
    // exit.
    if (!isInitialized) return;
    StampExit();
    std::int64_t elapsed = 0;
    if (refillRoutine) {
        // Not from the last tick, which is long past when the game is closed from the background.
        elapsed = lifeRegenerationIntervalSec - WholeSeconds(nextLifeDateTime - Now());
    } else {
        nextLifeDateTime = Now();
        Log::Info("Set prefs on quit.");
    }
    Preferences::SetInt(ElapsedKey, static_cast<int>(std::clamp<std::int64_t>(elapsed, INT_MIN, INT_MAX)));
    Preferences::Save();
}

void LifeManager::OnPause(bool paused) {
    if (paused) SetPrefsOnQuit();
}

void LifeManager::OnFocus(bool focused) {
    if (!focused) SetPrefsOnQuit();
}

void LifeManager::OnQuit() {
    // Set first, so that an OnDisable that follows doesn't save again.
    isQuitting = true;
    SetPrefsOnQuit();
}

void LifeManager::OnDisable() {
    if (!isQuitting) SetPrefsOnQuit();
}

}  // namespace glimmer::economy
