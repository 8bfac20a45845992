#pragma once

#include <memory>

#include "features/daily_event/daily_event_local_data.h"
#include "features/daily_event/daily_event_schedule.h"
#include "foundation/time/date_time_now_provider.h"
#include "platform/runtime/event.h"

namespace glimmer::features {

/// The daily event's rules. A level collects `TempProgress`, a win adds that to `PlayerData`, and the map then takes it
/// through the steps.
class NewDailyEventController {
public:
    /// What analytics calls the stage of a completed event.
    static constexpr int CompletedStage = 99;

    DailyEventRemoteData RemoteData;
    DailyEventLocalData PlayerData;
    /// As much of it as the map has shown.
    DailyEventLocalData TempLocalData;
    int TempProgress = 0;

    /// From `StepUp`: a step was completed, or was not.
    Event<> OnValuesChange, ProgressChange;
    Event<> TestPopupDataChanged;

    /// An unusable schedule counts as the blank one. Throws `std::out_of_range` for a negative `tempProgress`.
    NewDailyEventController(const IDateTimeNowProvider& provider, std::unique_ptr<IDailyEventDB> store,
                            int openingLevel, DailyEventRemoteData remoteData, int tempProgress = 0);

    const NewEvent& CurrentEvent() const { return RemoteData.GetEventData(provider->UtcNow()); }
    /// It has no meaning between two events.
    TimeSpan RemainingTime() const;
    /// An event with no steps is.
    bool IsCurrentEventCompleted() const { return PlayerData.currentStep >= CurrentEvent().StepCount(); }
    bool IsCurrentStepCompleted() const;
    bool IsEventAvailable() const;
    /// The opening level has been completed.
    bool LevelControl() const;
    bool IsEventAvailableForLevel(int level) const { return level >= openingLevel; }

    bool TryIncreaseTempProgress(int amount);
    /// At a win; `SaveData` follows.
    void SaveTempProgress();
    /// At a game over, or when a level is quit.
    void ResetTempProgress() { TempProgress = 0; }

    /// Completes one step at the most. It doesn't save.
    void StepUp();
    /// The gifts of the steps just completed, the newest first. Throws `std::out_of_range` for a negative count.
    economy::GiftClassList PassedStepsGifts(int passedSteps) const;
    int CheckEventStepAndAdjustForFirebase() const;
    void AnalyticsDailyStepEventReward(const economy::GiftClassList& gifts) const;

    void LoadData();
    /// Writes only while the event is available.
    void SaveData(const DailyEventLocalData& data);
    void ResetTempData();
    void ResetData();
    /// Whether what is held belongs to the goal that runs now.
    bool IsDataOfCurrentEvent() const;
    /// For another event than the one held: takes up what it had if it is the event left last, or starts it afresh.
    void ChangeEvent();
    void TestPopupDataChange() { TestPopupDataChanged.Raise(); }
    /// For testers: the running event takes another goal. The gap between two events has none to change.
    void SetCurrentEventType(NewEventType type);

private:
    /// The end of the round of the schedule that runs at `now`.
    DateTime EndOfRound(DateTime now) const;
    /// Null if the current event has no such step.
    const NewEventStep* StepAt(int index) const;

    const IDateTimeNowProvider* provider;
    std::unique_ptr<IDailyEventDB> store;
    int openingLevel;
};

}  // namespace glimmer::features
