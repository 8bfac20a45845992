#pragma once

#include <memory>

#include "features/daily_event/new_daily_event_controller.h"
#include "platform/runtime/component.h"
#include "ui/bars/map_feature.h"

namespace glimmer::features {

/// Holds the daily event for the whole run, and starts the player afresh when its goal changes. The schedule comes
/// from the `NewDailyEventDataHandler` on the same object.
class NewDailyEventManager final : public Component, public ui::IObjectCanOpen {
public:
    static inline Ref<NewDailyEventManager> Instance;

    /// Replaced by the remote value when the fetch succeeds.
    int DailyEventOpeningLevel = 24;
    /// Never empty once the manager is created: it runs the blank schedule until the handler replaces it.
    std::unique_ptr<NewDailyEventController> DailyEventController;

    /// Answered by the map's progress bar, with its flight of so much progress.
    Question<RoutineHandle, int> EngageFlightCollect;
    Event<> OnPlayerDataReset;
    /// A goal ball of a level has been counted, where it popped.
    static inline Event<NewEventType, Vec2> OnGoalBallCounted;

    /// Offers something that happened in a level to the current event. False if it didn't count, or with no manager.
    static bool Offer(NewEventType eventType, int amount);
    /// The end of a level attempt: a win stores what was offered, anything else drops it.
    static void KeepAttempt();
    static void DropAttempt();

    const NewEvent& CurrentEvent() const { return DailyEventController->CurrentEvent(); }
    /// A controller on the network clock and the player's stored progress.
    std::unique_ptr<NewDailyEventController> MakeController(DailyEventRemoteData schedule) const;
    void SetController(std::unique_ptr<NewDailyEventController> controller);
    void OnEventChangeResetPlayerData();
    void OpenPopup();
    bool ObjectCanOpen() override;

    void OnCreate() override;
    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnQuit() override { Save(); }

private:
    void Save();
};

}  // namespace glimmer::features
