/*
 * Keeps the daily event's progress in the player preferences, in two separate places. The running
 * event has one entry for each field, while the event set aside is packed into a single line of
 * text. Saving one leaves the other as it was, so a caller that switches events has to store both.
 */
#include "features/daily_event/daily_event_local_data.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::features {

using Prefs = PlayerPrefsManager;

namespace {

constexpr std::string_view EndKey = "NewDailyEventEnd", SetAsideKey = "NewDailyEventSetAside";

}  // namespace

DailyEventLocalData DailyEventDBPlayerPref::LoadData() {
    return {.currentProgress = Prefs::GetPrefValue<int>(PlayerPrefsEnums::NewDailyEventProgress),
            .currentStep = Prefs::GetPrefValue<int>(PlayerPrefsEnums::NewDailyEventStep),
            .hasPopupViewed = Prefs::GetPrefValue<int>(PlayerPrefsEnums::NewDailyEventHasPlayerViewed),
            .currentEvent = Prefs::GetPrefValue<std::string>(PlayerPrefsEnums::NewDailyEventType),
            .eventEnd = TryParse<std::int64_t>(Preferences::GetString(EndKey)).value_or(0)};
}

void DailyEventDBPlayerPref::SaveData(const DailyEventLocalData& data) {
    Prefs::SetPrefValue(PlayerPrefsEnums::NewDailyEventProgress, data.currentProgress);
    Prefs::SetPrefValue(PlayerPrefsEnums::NewDailyEventStep, data.currentStep);
    Prefs::SetPrefValue(PlayerPrefsEnums::NewDailyEventHasPlayerViewed, data.hasPopupViewed);
    Prefs::SetPrefValue(PlayerPrefsEnums::NewDailyEventType, data.currentEvent);
    Preferences::SetString(EndKey, ToText(data.eventEnd));
}

// "goal end progress step viewed": goal names have no blanks.
std::optional<DailyEventLocalData> DailyEventDBPlayerPref::LoadSetAside() {
    const std::string text = Preferences::GetString(SetAsideKey);
    // Nothing set aside is a normal state and passes without a warning.
    if (IsBlank(text)) return std::nullopt;
    const std::vector<std::string> parts = Split(text, ' ');
    if (parts.size() == 5) {
        const auto end = TryParse<std::int64_t>(parts[1]);
        const auto progress = TryParse<int>(parts[2]), step = TryParse<int>(parts[3]), viewed = TryParse<int>(parts[4]);
        // All four numbers must parse, and progress and step can't be negative. "goal 5000 12 1 1"
        // gives end 5000, progress 12, step 1 and viewed 1. The text puts the goal and the end
        // first, whereas the struct has them last.
        if (end && progress && step && viewed && *progress >= 0 && *step >= 0) {
            return DailyEventLocalData{*progress, *step, *viewed, parts[0], *end};
        }
    }
    Log::Warning("NewDailyEventManager | the progress set aside is unreadable and dropped: \"{}\"", text);
    return std::nullopt;
}

void DailyEventDBPlayerPref::SaveSetAside(const DailyEventLocalData& data) {
    // The order and the single blanks must match what LoadSetAside splits, or the saved progress
    // is dropped on the next load.
    Preferences::SetString(SetAsideKey, fmt::format("{} {} {} {} {}", data.currentEvent, data.eventEnd,
                                                    data.currentProgress, data.currentStep, data.hasPopupViewed));
}

}  // namespace glimmer::features
