/*
 * Reports the launch in two steps: a custom event at start, and the launch events once the
 * configuration fetch has succeeded.
 */
#include "services/analytics/app_launch_event_controller.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/storage/preferences.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/config/fire_events.h"

namespace glimmer::services {

void AppLaunchEventController::OnCreate() {
    BehaviourExtensions::MakeSingleton(this, playerInstance);
}

void AppLaunchEventController::OnStart() {
    // FireEvents::Instance must exist by now, as it is used without a check.
    FireEvents::Instance->OnFetchCompleted.Subscribe(this, &AppLaunchEventController::FirebaseLaunchEvents);
    EventAnalyticsManager::SetEngineCustomEvent("App_Launch", "game", 1, "Play_game", 1);
}

void AppLaunchEventController::FirebaseLaunchEvents(bool isFetchSuccessful) {
    constexpr int StoredTrue = 5;
    // After a failed fetch neither launch event is sent and the first-launch preference stays as
    // it was.
    if (!isFetchSuccessful) return;
    if (Preferences::GetInt("Session") == 1) {
        EventAnalyticsManager::First_Launch();
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::FirstTimeLaunch, StoredTrue);
    }
    EventAnalyticsManager::App_Launch();
}

}  // namespace glimmer::services
