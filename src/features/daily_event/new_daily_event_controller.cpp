/*
 * Carries progress from a level to the steps of the running event and keeps it in the store.
 * TryIncreaseTempProgress collects, SaveTempProgress moves the sum into PlayerData, and StepUp
 * spends it one step per call. The running event is looked up by the clock each time, so it can
 * change between two calls. SaveData labels the data with the event running now;
 * IsDataOfCurrentEvent and ChangeEvent therefore have to come before it when the event has
 * changed.
 */
#include "features/daily_event/new_daily_event_controller.h"

#include <cmath>
#include <stdexcept>

#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "services/analytics/event_analytics_manager.h"

namespace glimmer::features {

using services::EventAnalyticsManager;

// The provider is kept as a plain pointer and must outlive the controller. In the body, `store`
// names the parameter, already moved from, while LoadData uses the member.
NewDailyEventController::NewDailyEventController(const IDateTimeNowProvider& provider,
                                                 std::unique_ptr<IDailyEventDB> store, int openingLevel,
                                                 DailyEventRemoteData remoteData, int tempProgress)
    : RemoteData(remoteData.IsUsable() ? std::move(remoteData) : DailyEventRemoteData::Blank()),
      TempProgress(tempProgress),
      provider(&provider),
      store(std::move(store)),
      openingLevel(openingLevel) {
    if (tempProgress < 0) throw std::out_of_range(fmt::format("tempProgress = {}", tempProgress));
    LoadData();
}

TimeSpan NewDailyEventController::RemainingTime() const {
    const DateTime now = provider->UtcNow();
    return EndOfRound(now) - now;
}

DateTime NewDailyEventController::EndOfRound(DateTime now) const {
    const DateTime end = RemoteData.GetEventData(now).EndDate();
    if (end >= now) return end;

    // The event's own dates are those of the schedule's first round.
    const TimeSpan cycle = RemoteData.Cycle();
    // Rounds up to the first repeat that ends at or after now. If the event first ended on January
    // 4, the cycle is 6 days and now is January 8, then 4 / 6 rounds up to 1 and the end is
    // January 10.
    const double rounds = std::ceil(-(end - now).TotalDays() / cycle.TotalDays());
    return end + TimeSpan::FromDays(rounds * cycle.Days());
}

// The pointer leads into the schedule's own steps, so it holds only as long as they are left
// alone. A completed event gives null for its current step.
const NewEventStep* NewDailyEventController::StepAt(int index) const {
    const NewEvent& event = CurrentEvent();
    return index >= 0 && index < event.StepCount() ? &event.eventSteps[index] : nullptr;
}

bool NewDailyEventController::IsCurrentStepCompleted() const {
    const NewEventStep* step = StepAt(PlayerData.currentStep);
    return step && PlayerData.currentProgress >= step->targetAmount;
}

bool NewDailyEventController::IsEventAvailable() const {
    return CurrentEvent().EventType() != NewDailyEventTypesPlaceHolder::blank && LevelControl();
}

bool NewDailyEventController::LevelControl() const {
    return IsEventAvailableForLevel(StaticPlayerPref::LastOpenedLevel());
}

bool NewDailyEventController::TryIncreaseTempProgress(int amount) {
    if (!LevelControl() || IsCurrentEventCompleted() || RewardMapManager::IsOnRewardMap()) return false;
    TempProgress += amount;
    return true;
}

void NewDailyEventController::SaveTempProgress() {
    if (!LevelControl() || IsCurrentEventCompleted()) return;
    // Emptying TempProgress in the same move keeps a second call from counting it twice.
    PlayerData.currentProgress += std::exchange(TempProgress, 0);
}

void NewDailyEventController::StepUp() {
    const NewEventStep* step = StepAt(PlayerData.currentStep);
    if (!step) return;
    if (PlayerData.currentProgress < step->targetAmount) return ProgressChange.Raise();

    const int level = StaticPlayerPref::LastOpenedLevel();
    const std::string goal = CurrentEvent().eventTypeString;
    // Sent before the step advances, so that it carries the number of the step just completed.
    EventAnalyticsManager::DailyStepEventCompleted(level, goal, CheckEventStepAndAdjustForFirebase());

    ++PlayerData.currentStep;
    // What exceeds the target counts toward the next step: 13 of 10 leaves 3. After the last step
    // the rest is dropped. `step` still points to the completed step here.
    PlayerData.currentProgress = IsCurrentEventCompleted() ? 0 : PlayerData.currentProgress - step->targetAmount;
    OnValuesChange.Raise();

    if (const NewEventStep* next = StepAt(PlayerData.currentStep)) {
        EventAnalyticsManager::DailyStepEventStart(level, goal, CheckEventStepAndAdjustForFirebase(),
                                                   next->targetAmount);
    }
}

economy::GiftClassList NewDailyEventController::PassedStepsGifts(int passedSteps) const {
    if (passedSteps < 0) throw std::out_of_range(fmt::format("passedSteps can not be negative {}", passedSteps));
    economy::GiftClassList gifts;
    // Walks back from the current step: at step 5, a count of 2 gives steps 4 and 3. Positions
    // before the first step are skipped.
    for (int back = 1; back <= passedSteps; ++back) {
        const NewEventStep* step = StepAt(PlayerData.currentStep - back);
        if (!step) continue;
        for (const economy::GiftClass& gift : step->gift.giftClasses) gifts.Add(gift);
    }
    return gifts;
}

int NewDailyEventController::CheckEventStepAndAdjustForFirebase() const {
    // With 5 steps, 0 to 4 are reported as they are and 5 becomes 99.
    return PlayerData.currentStep == CurrentEvent().StepCount() ? CompletedStage : PlayerData.currentStep;
}

void NewDailyEventController::AnalyticsDailyStepEventReward(const economy::GiftClassList& gifts) const {
    for (const economy::GiftClass& gift : gifts.giftClasses) {
        EventAnalyticsManager::EarnVirtualCurrencyEvent(
            "Events_" + CurrentEvent().eventTypeString,
            ToText(economy::GiftEnumConverter::ConvertToRewardedGiftType(gift.giftType)), gift.amount,
            {{"ParameterEventStage", ToText(PlayerData.currentStep)}});
    }
}

void NewDailyEventController::LoadData() {
    TempLocalData = PlayerData = store->LoadData();
}

void NewDailyEventController::SaveData(const DailyEventLocalData& data) {
    // PlayerData gets its label even when nothing is written.
    PlayerData.currentEvent = CurrentEvent().eventTypeString;
    PlayerData.eventEnd = EndOfRound(provider->UtcNow()).ToUnixSeconds();
    if (!IsEventAvailable()) return;
    // The caller's data may lack a current label, as ResetTempData copies only progress and step,
    // so a labelled copy is stored.
    DailyEventLocalData labelled = data;
    labelled.currentEvent = PlayerData.currentEvent;
    labelled.eventEnd = PlayerData.eventEnd;
    store->SaveData(labelled);
}

bool NewDailyEventController::IsDataOfCurrentEvent() const {
    return PlayerData.currentEvent == CurrentEvent().eventTypeString;
}

void NewDailyEventController::ChangeEvent() {
    // A clock that was wrong for a while may have taken the player to another event and back: each keeps what it had
    // gained, and its steps are paid once.
    const std::optional<DailyEventLocalData> back = store->LoadSetAside();
    if (!PlayerData.currentEvent.empty()) store->SaveSetAside(PlayerData);
    const DailyEventLocalData now{.currentEvent = CurrentEvent().eventTypeString,
                                  .eventEnd = EndOfRound(provider->UtcNow()).ToUnixSeconds()};
    // The end has to match too: the same goal in a later round ends later and starts afresh.
    if (back && back->eventEnd != 0 && back->currentEvent == now.currentEvent && back->eventEnd == now.eventEnd) {
        PlayerData = *back;
        ResetTempData();
        return SaveData(PlayerData);
    }
    ResetData();
}

void NewDailyEventController::ResetTempData() {
    TempLocalData.currentProgress = PlayerData.currentProgress;
    TempLocalData.currentStep = PlayerData.currentStep;
}

void NewDailyEventController::SetCurrentEventType(NewEventType type) {
    // Finds the changeable event by its address. Between two events the address is that of the
    // shared empty event, which matches none in the list.
    const NewEvent* current = &CurrentEvent();
    for (NewEvent& event : RemoteData.events) {
        if (&event == current) event.SetEventType(type);
    }
}

void NewDailyEventController::ResetData() {
    // This clears the label as well; SaveData puts it back. TempProgress is left as it is.
    PlayerData = {};
    ResetTempData();
    SaveData(PlayerData);
}

}  // namespace glimmer::features
