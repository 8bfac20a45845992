/*
 * Builds the service components under the given root, after starting crash reports, recording the
 * first session and wiring versioned data to the remote values.
 */
#include "services/services_setup.h"

#include "foundation/data/versioned_data.h"
#include "services/acquisition/gameplay_duration_counter.h"
#include "services/analytics/app_launch_event_controller.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/analytics/player_history.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "services/config/fire_events.h"
#include "services/test_log/logging_manager.h"

namespace glimmer::services {

void AddServices(SceneObject& root) {
    // An existing `FireEvents` marks the services as already added, so a second call changes
    // nothing.
    if (FireEvents::Instance) return;
    CrashReports::Start();
    PlayerHistory::RecordFirstSession();
    VersionedCopies::RemoteValue = [](const std::string& key) { return FireEvents::RemoteConfigGetValue(key); };

    // Has to exist before `LoggingManager` starts, which looks for it once and otherwise skips its
    // subscription to the fetch.
    root.AddChild("FireEvents").Add<FireEvents>();
    root.AddChild("Attribution").Add<AppsFlyerObjectScript>();
    root.AddChild("EventAnalyticsManager").Add<EventAnalyticsManager>();
    root.AddChild("LoggingManager").Add<LoggingManager>();
    root.AddChild("AppLaunchEventController").Add<AppLaunchEventController>();
    root.AddChild("GameplayDurationCounter").Add<GameplayDurationCounter>();
}

}  // namespace glimmer::services
