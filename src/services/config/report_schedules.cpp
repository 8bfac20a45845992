/*
 * Decides which level wins and which days since the first session are sent to analytics, and
 * remembers what was sent. `LoadFromRemote` fills the two schedules that `ReportLevel` and
 * `ReportDay` then consult; the markers of past reports lie in `Preferences`, under keys built
 * from the level or day number. `ReportDay` is a routine that reads this object after its waits,
 * so the object must outlive it.
 */
#include "services/config/report_schedules.h"

#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/analytics/player_history.h"
#include "services/config/fire_events.h"

namespace glimmer::services {
namespace {

constexpr double DayCheckDelay = 2;

// Blank text gives the built-in lists, and so does malformed JSON: the parse throws before
// `schedule` is assigned, and the handler then resets it, which also drops anything an earlier
// load had put there.
template <class Schedule>
void Load(Schedule& schedule, std::string_view key, std::string_view kind) {
    try {
        const std::optional<Schedule> remote = FireEvents::RemoteConfigGetValue<Schedule>(key);
        const std::string text = FireEvents::RemoteConfigGetValue(key);
        schedule = remote.value_or(Schedule{});
        if constexpr (std::same_as<Schedule, InterstitialDayCheckData>) {
            Log::Info("CheckFirebaseInitialize : {0}", ToText(FireEvents::Instance->CheckFirebaseInitialize()));
            Log::Info("jsonData : {}", text);
            Log::Info("tempData : {0}", remote ? ToJson(*remote) : "");
            Log::Info(remote ? "Tempdata is not null!" : "Tempdata is null! Loading default data...");
        }
        Log::Info("Interstitial Check {} Data : {}, jsonString : {} ", kind, ToJson(schedule), text);
    } catch (const JsonError& error) {
        Log::Error("Error while setting InterstitialCheck{}Data! Reverting to default values! Error: {}", kind,
                   error.what());
        schedule = {};
    }
}

}  // namespace

void ReportSchedules::LoadFromRemote() {
    Load(interstitialLevelCheckData, "InterstitialSendLevelEvent", "Level");
    Load(interstitialDayCheckData, "InterstitialSendDayEvent", "Day");
}

bool ReportSchedules::ReportLevel(int level) const {
    const std::string marker = fmt::format("Level{}Complete", level);
    const bool scheduled = std::ranges::count(interstitialLevelCheckData.LevelsToSendLevelCompleteEvent, level) > 0;
    // A level counts only while it lies beyond the last opened one, so the call has to come before
    // that preference moves on. With 10 scheduled and 9 last opened, level 10 is reported; with 10
    // last opened, it is not.
    if (!scheduled || level <= StaticPlayerPref::LastOpenedLevel() || Preferences::HasKey(marker)) return false;
    Preferences::SetFloat(marker, 1);
    EventAnalyticsManager::SpecificLevelComplete(level);
    return true;
}

Routine ReportSchedules::ReportDay() const {
    co_await WaitFor::Seconds(DayCheckDelay);
    const Ref<NetworkTimeManager> clock = NetworkTimeManager::Instance();
    co_await WaitFor::Until([clock] { return clock && clock->IsUsingNetworkTime(); });

    const std::optional<DateTime> installed = PlayerHistory::FirstSessionDate();
    if (!installed) {
        Log::Error(
            "There was an error on sendin Day@Complete event for interstitial data status for Day! Error : "
            "the day of installation is unknown");
        co_return;
    }
    // Whole days elapsed, not calendar dates: 2 days and 23 hours after the first session is still
    // day 2, and an hour later it is day 3, which the built-in list contains.
    const int day = (clock->UtcNow() - *installed).Days();
    const std::string marker = fmt::format("Day{}Complete", day);
    if (!std::ranges::count(interstitialDayCheckData.DaysToSendDayCompleteEvent, day) || Preferences::HasKey(marker)) {
        co_return;
    }
    Preferences::SetInt(marker, 1);
    EventAnalyticsManager::SpecificDayComplete(day);
}

}  // namespace glimmer::services
