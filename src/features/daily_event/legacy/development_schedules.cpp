/*
 * Gives the manager a controller built on a schedule held in memory or read from a local file, the
 * second source filling the schedule and then taking the first one's path.
 */
#include "features/daily_event/legacy/development_schedules.h"

#include "features/daily_event/new_daily_event_manager.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"

namespace glimmer::features {

void NewDailyEventDataInspector::Initialize(NewDailyEventManager& manager) {
    manager.SetController(manager.MakeController(schedule));
    // Announced last, so that listeners find the new controller in place.
    InvokeDataReadyAction();
}

std::filesystem::path NewDailyEventDataLocal::File() {
    return Paths::UserData() / "Resources" / "NewEvent.json";
}

void NewDailyEventDataLocal::Initialize(NewDailyEventManager& manager) {
    schedule = DailyEventRemoteData::Parse(Files::TryRead(File()).value_or(""));
    NewDailyEventDataInspector::Initialize(manager);
}

}  // namespace glimmer::features
