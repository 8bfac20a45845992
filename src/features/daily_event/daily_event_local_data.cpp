#include "features/daily_event/daily_event_local_data.h"

#include "foundation/preferences/player_prefs_manager.h"

namespace glimmer::features {

using Prefs = PlayerPrefsManager;

DailyEventLocalData DailyEventDBPlayerPref::LoadData() {
    return {.currentProgress = Prefs::GetPrefValue<int>(PlayerPrefsEnums::NewDailyEventProgress),
            .currentStep = Prefs::GetPrefValue<int>(PlayerPrefsEnums::NewDailyEventStep),
            .hasPopupViewed = Prefs::GetPrefValue<int>(PlayerPrefsEnums::NewDailyEventHasPlayerViewed),
            .currentEvent = Prefs::GetPrefValue<std::string>(PlayerPrefsEnums::NewDailyEventType)};
}

void DailyEventDBPlayerPref::SaveData(const DailyEventLocalData& data) {
    Prefs::SetPrefValue(PlayerPrefsEnums::NewDailyEventProgress, data.currentProgress);
    Prefs::SetPrefValue(PlayerPrefsEnums::NewDailyEventStep, data.currentStep);
    Prefs::SetPrefValue(PlayerPrefsEnums::NewDailyEventHasPlayerViewed, data.hasPopupViewed);
    Prefs::SetPrefValue(PlayerPrefsEnums::NewDailyEventType, data.currentEvent);
}

}  // namespace glimmer::features
