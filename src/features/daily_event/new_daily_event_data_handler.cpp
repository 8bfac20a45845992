/*
 * Bridges the remote configuration to the manager: once the fetch answers, it hands over a
 * controller built on the fetched schedule, or on a blank one.
 */
#include "features/daily_event/new_daily_event_data_handler.h"

#include "features/daily_event/new_daily_event_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "platform/runtime/log.h"
#include "services/config/fire_events.h"

namespace glimmer::features {

void NewDailyEventDataFirebase::Initialize(NewDailyEventManager& manager) {
    services::FireEvents::WhenFetched(this, [this, manager = Ref<NewDailyEventManager>(&manager)](bool isSuccessful) {
        if (!isSuccessful) {
            Log::Info("NewDailyEventDataFireBase | OnFetch failed.");
            return manager->SetController(manager->MakeController(DailyEventRemoteData::Blank()));
        }
        // Set first, because MakeController reads this level as it builds the controller.
        manager->DailyEventOpeningLevel = StaticGameVariables::DailyEventOpeningLevel();
        const std::string schedule = services::FireEvents::RemoteConfigGetValue(RemoteConfigKey);
        manager->SetController(manager->MakeController(DailyEventRemoteData::Parse(schedule)));
        // Comes after SetController, as the manager's listener checks the player's data against
        // the controller then in place.
        InvokeDataReadyAction();
    });
}

}  // namespace glimmer::features
