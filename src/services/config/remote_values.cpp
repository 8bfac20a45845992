/*
 * Hands the fetched remote configuration out to the parts of the game that use it.
 * `DistributeValues` runs one step after another: some pass control through `FireEvents::Links` to
 * the layers above, others write preferences, static flags or the report schedules. Exceptions
 * from the steps run through `Attempt` are logged there, so the later steps still get their turn.
 */
#include "foundation/preferences/static_game_variables.h"
#include "platform/runtime/log.h"
#include "services/acquisition/ua_custom_events.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/config/fire_events.h"

namespace glimmer::services {
namespace {

/// Its remote key is the name of its preference.
struct GameVariable {
    PlayerPrefsEnums preference;
    int (*current)();
    // The default admits any int; a higher bound makes `TakeGameVariables` skip smaller values.
    // With 1 for LifeRefillMinutes, a remote "0" parses but is passed over, and the stored minutes
    // stay.
    int lowest = std::numeric_limits<int>::min();
};

constexpr GameVariable GameVariables[] = {
    {PlayerPrefsEnums::ConsecutiveLevelPlay, StaticGameVariables::ConsecutiveLevelPlay},
    {PlayerPrefsEnums::returnToMapLevel, StaticGameVariables::ReturnToMap},
    {PlayerPrefsEnums::LifeRefillMinutes, StaticGameVariables::LifeRefillMinutes, 1},
    {PlayerPrefsEnums::CrownOpeningLevel, StaticGameVariables::CrownOpeningLevel},
    {PlayerPrefsEnums::PiggyOpeningLevel, StaticGameVariables::PiggyOpeningLevel},
    {PlayerPrefsEnums::EndlessOpeningLevel, StaticGameVariables::EndlessOpeningLevel},
    {PlayerPrefsEnums::BattlePassOpeningLevel, StaticGameVariables::BattlePassOpeningLevel},
    {PlayerPrefsEnums::DailyEventOpeningLevel, StaticGameVariables::DailyEventOpeningLevel},
    {PlayerPrefsEnums::DailyRewardOpeningLevel, StaticGameVariables::DailyRewardOpeningLevel},
};

void TakeGameVariables() {
    for (const auto& [preference, current, lowest] : GameVariables) {
        const std::optional<int> value = TryParse<int>(FireEvents::RemoteConfigGetValue(EnumName(preference)));
        if (!value || *value < lowest) continue;
        // Equal values are not written again, but the refill link below is called even then, so it
        // gets each accepted value of its key.
        if (*value != current()) PlayerPrefsManager::SetPrefValue(preference, *value);
        if (preference == PlayerPrefsEnums::LifeRefillMinutes && FireEvents::Links.setLifeRefillMinutes) {
            FireEvents::Links.setLifeRefillMinutes(*value);
        }
    }

    constexpr PlayerPrefsEnums Chests = PlayerPrefsEnums::ChestFirstFiveLevels;
    const std::string chestLevels = FireEvents::RemoteConfigGetValue("ChestFirstFiveLevels");
    // A missing key reads as empty text, which must not overwrite the stored levels.
    if (!chestLevels.empty() && chestLevels != PlayerPrefsManager::GetPrefValue<std::string>(Chests)) {
        PlayerPrefsManager::SetPrefValue(Chests, chestLevels);
    }
}

void TakeEconomy() {
    if (FireEvents::Links.takeEconomy) FireEvents::Links.takeEconomy();
    Log::Info("economy initialized");
}

void GetLevelEventsData() {
    try {
        // If the read throws, the assignment never happens and the flag keeps its earlier value.
        EventAnalyticsManager::ActivateFacebookEvents = RemoteConfig::GetBool("ActivateFacebookEvents");
    } catch (const FormatError&) {
        Log::Error("Couldn't get facebook activation value");
    }
}

void TakeInterstitialRules() {
    if (FireEvents::Links.takeInterstitialRules) FireEvents::Links.takeInterstitialRules();
}

void TakeCustomEvents() {
    // A blank value arrives as nothing rather than as an empty list; malformed JSON throws and
    // ends in `Attempt`.
    UACustomEventsController::SetUACustomEvents(FireEvents::RemoteConfigGetValue<UACustomEventList>("UACustomEvents"));
}

/// A bad value is the server's doing, not a fault, and spoils no other.
void Attempt(void (*step)()) {
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error("A remote value was not taken: {}", error.what());
    }
}

}  // namespace

void FireEvents::DistributeValues() {
    Attempt(TakeEconomy);
    // Only the exact text "true" switches it on; a missing key or "True" gives false.
    IsSegmentationApplicable = RemoteConfigGetValue("IsSegmentationApplicable") == "true";
    schedules.LoadFromRemote();
    GetLevelEventsData();
    StartRoutine(schedules.ReportDay());
    Attempt(TakeGameVariables);
    Attempt(TakeInterstitialRules);
    Attempt(TakeCustomEvents);
}

}  // namespace glimmer::services
