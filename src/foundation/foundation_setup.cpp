#include "foundation/foundation_setup.h"

#include "foundation/connection/internet_connection_listener.h"
#include "foundation/device/game_performance_manager.h"
#include "foundation/device/low_memory.h"
#include "foundation/device/target_framerate_setter.h"
#include "foundation/language/language_setter.h"
#include "foundation/notifications/notification_local.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/open_level_session_controller.h"
#include "foundation/time/date_time_manager.h"
#include "foundation/time/day_change_listener.h"
#include "foundation/time/network_time_manager.h"

namespace glimmer::inline foundation {

void AddFoundationServices(SceneObject& root, const FoundationLinks& links) {
    root.AddChild("LanguageSetter").Add<LanguageSetter>();

    // Unaligned, so that the first probe leaves in the first frame and not a second later.
    root.AddChild("InternetConnectionListener").Add<InternetConnectionListener>().syncWithOthers = false;
    root.AddChild("NetworkTimeManager").Add<NetworkTimeManager>();
    root.AddChild("DateTimeManager").Add<DateTimeManager>();

    root.AddChild("LevelStarController").Add<LevelStarController>();
    root.AddChild("OpenLevelSessionController").Add<OpenLevelSessionController>().reloadLevelType =
        links.reloadLevelType;

    auto& notifications = root.AddChild("NotificationLocal").Add<NotificationLocal>();
    notifications.isBattlePassOpen = links.isBattlePassOpen;
    notifications.isUnlimitedLifeActive = links.isUnlimitedLifeActive;
    notifications.requestRewardMapData = links.requestRewardMapData;

    root.AddChild("LowMemoryListener").Add<LowMemoryListener>();

    // The last two ride on a singleton's object: they outlive the menu, and a return to it brings no second copy.
    SceneObject& keeper = root.AddChild("TargetFramerateSetter");
    keeper.Add<TargetFramerateSetter>();
    keeper.Add<GamePerformanceManager>();
    keeper.Add<DayChangeListenerUtc>();
}

}  // namespace glimmer::inline foundation
