#pragma once

#include <string>
#include <utility>
#include <vector>

#include "economy/gifts/gift_class.h"
#include "features/daily_event/new_event_type.h"

namespace glimmer::features {

struct NewEventStep {
    int targetAmount = 0;
    economy::GiftClassList gift;
    GLIMMER_JSON_FIELDS(targetAmount, gift)
};

/// One goal, and the steps toward it, for some whole UTC days.
struct NewEvent {
    std::string eventTypeString;
    std::vector<NewEventStep> eventSteps;
    /// "yyyy-MM-dd"; one that can't be read means today.
    std::string startDateString;
    int eventDurationDays = 0;
    GLIMMER_JSON_FIELDS(eventTypeString, eventSteps, startDateString, eventDurationDays)

    /// Derived on reading.
    DateTime startDate;
    TimeSpan eventDuration;
    void OnAfterRead();

    /// The gap between two events.
    static const NewEvent& Empty();

    /// Blank for an unknown name.
    NewEventType EventType() const;
    void SetEventType(NewEventType type) { eventTypeString = type.name; }
    DateTime EndDate() const { return startDate + eventDuration; }
    int StepCount() const { return static_cast<int>(eventSteps.size()); }
    /// Whether the start can be read, and the complaint if not.
    std::pair<bool, std::string> Validate() const;
};

/// The events in the order of their starts. After the last one the whole schedule repeats.
struct DailyEventRemoteData {
    std::vector<NewEvent> events;
    GLIMMER_JSON_FIELDS(events)

    /// One endless event with no goal, which hides the feature.
    static DailyEventRemoteData Blank();
    /// The blank schedule, with a log line, for a text that is none that can run.
    static DailyEventRemoteData Parse(std::string_view json);

    /// It has events, known goals, and a length.
    bool IsUsable() const;
    /// These two need a usable schedule.
    const NewEvent& GetEventData(DateTime dateTime) const;
    TimeSpan Cycle() const { return events.back().EndDate() - events.front().startDate; }
};

}  // namespace glimmer::features
