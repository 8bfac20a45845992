/*
 * Runs the daily event through one controller, which is replaced when the schedule arrives. Level
 * code offers progress, which stays temporary until the attempt is kept or dropped. Day changes,
 * network clock changes, arriving data and saves lead to the same check, which moves the player on
 * if the stored data belongs to another event.
 */
#include "features/daily_event/new_daily_event_manager.h"

#include "features/common/feature_step.h"
#include "features/daily_event/new_daily_event_data_handler.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/day_change_listener.h"
#include "foundation/time/network_time_manager.h"
#include "gameplay/kinds/explosion_reports.h"
#include "platform/runtime/log.h"
#include "ui/popup_stack/popup_holders.h"

namespace glimmer::features {

bool NewDailyEventManager::Offer(NewEventType eventType, int amount) {
    // The goal's own TryIncreaseProgress comes back to this manager's controller, so the amount
    // lands in the temporary progress.
    return Instance && Instance->CurrentEvent().EventType().TryIncreaseProgress(eventType, amount);
}

void NewDailyEventManager::KeepAttempt() {
    if (!Instance) return;
    Instance->DailyEventController->SaveTempProgress();
    Instance->Save();
}

void NewDailyEventManager::DropAttempt() {
    if (Instance) Instance->DailyEventController->ResetTempProgress();
}

std::unique_ptr<NewDailyEventController> NewDailyEventManager::MakeController(DailyEventRemoteData schedule) const {
    return std::make_unique<NewDailyEventController>(*NetworkTimeManager::Instance(),
                                                     std::make_unique<DailyEventDBPlayerPref>(), DailyEventOpeningLevel,
                                                     std::move(schedule));
}

void NewDailyEventManager::SetController(std::unique_ptr<NewDailyEventController> controller) {
    // Destroys the previous controller, so nothing may keep a reference into it across this call.
    DailyEventController = std::move(controller);
    Log::Info("NewDailyEventManager | Set Controller function.");
}

void NewDailyEventManager::OnEventChangeResetPlayerData() {
    if (DailyEventController->IsDataOfCurrentEvent()) return;
    DailyEventController->ChangeEvent();
    OnPlayerDataReset.Raise();
}

void NewDailyEventManager::OpenPopup() {
    const bool hasBegun = DailyEventController->PlayerData.currentStep != 0;
    TryOpenPopup(hasBegun ? ui::PopupReferenceHolderMap::DailyEventRewards()
                          : ui::PopupReferenceHolderMap::DailyEventTarget());
}

bool NewDailyEventManager::ObjectCanOpen() {
    return !DailyEventController->IsCurrentEventCompleted() && DailyEventController->IsEventAvailable();
}

void NewDailyEventManager::OnCreate() {
    // A duplicate leaves here, before it can subscribe and count each ball twice.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    DailyEventController = MakeController(DailyEventRemoteData::Blank());
    // A replayed level doesn't count.
    gameplay::OnExplodeNormalBallCheckDailyEvent::OnNormalBallExplode.Subscribe(
        this, [](gameplay::BallColor color, Vec2 at) {
            if (StaticPlayerPref::LastOpenedLevel() >= StaticPlayerPref::OpenLevel()) return;
            const NewEventType goal = NewDailyEventTypesPlaceHolder::ReturnColorType(color);
            // A colour without a goal gives blank, which Offer refuses. Offer returning true also
            // proves that Instance is set. Progress may count while the event is unavailable; then
            // only the announcement is left out.
            if (Offer(goal, 1) && Instance->DailyEventController->IsEventAvailable()) OnGoalBallCounted.Raise(goal, at);
        });
}

void NewDailyEventManager::OnStart() {
    auto& handler = Object().Require<NewDailyEventDataHandler>();
    handler.Initialize(*this);
    DayChangeListenerUtc::DayChanged.Subscribe(this, &NewDailyEventManager::OnEventChangeResetPlayerData);
    // The event is that of network time, which may tell another day than the device did.
    NetworkTimeManager::OnConnectionStatusChanged.Subscribe(this, [this, &handler](bool) {
        if (handler.IsDataReady) OnEventChangeResetPlayerData();
    });
    // Initialize may have answered at once, and that raise came before anyone here listened. So
    // ready data is handled directly, and later data through the subscription.
    if (handler.IsDataReady) {
        OnEventChangeResetPlayerData();
    } else {
        handler.OnDataBecomeReady.Subscribe(this, &NewDailyEventManager::OnEventChangeResetPlayerData);
    }
}

void NewDailyEventManager::OnFocus(bool focused) {
    if (!focused) Save();
}

void NewDailyEventManager::Save() {
    // A duplicate manager never gets a controller, yet may still lose focus or quit.
    if (!DailyEventController) return;
    // Saving labels the progress with the present goal. If that changed unnoticed, as while the game was minimised, the
    // old event's steps would pass for the new one's.
    OnEventChangeResetPlayerData();
    DailyEventController->SaveData(DailyEventController->PlayerData);
}

}  // namespace glimmer::features
