/*
 * Turns the served JSON into a schedule that can be asked which event runs at a given moment.
 * Parse reads the text, tests it with IsUsable and falls back to Blank, so a bad text hides the
 * feature instead of throwing. GetEventData leans on those tests: it takes the first event and
 * divides by the cycle without checking either again.
 */
#include "features/daily_event/daily_event_schedule.h"

#include <algorithm>

#include "features/common/periods.h"
#include "foundation/time/date_time_serializer.h"
#include "platform/runtime/log.h"

namespace glimmer::features {
namespace {

using Goals = NewDailyEventTypesPlaceHolder;

NewEvent BlankEvent(std::string start, int days) {
    NewEvent event{.startDateString = std::move(start), .eventDurationDays = days};
    event.SetEventType(Goals::blank);
    // An event built in code is not read from JSON, so its dates have to be derived by hand.
    event.OnAfterRead();
    return event;
}

}  // namespace

void NewEvent::OnAfterRead() {
    const DateTime day = DateTimeSerializer::Date::FromDateString(startDateString, DeviceUtcNow());
    startDate = day.Date().WithKind(DateTimeKind::Utc);
    eventDuration = TimeSpan::FromDays(eventDurationDays);
}

const NewEvent& NewEvent::Empty() {
    static const NewEvent gap{.eventTypeString = std::string(Goals::blank.name), .startDateString = "0001-01-01"};
    return gap;
}

NewEventType NewEvent::EventType() const {
    return Goals::Find(eventTypeString).value_or(Goals::blank);
}

std::pair<bool, std::string> NewEvent::Validate() const {
    // Only a text that can't be read gives back whatever default it is offered.
    const auto read = [&](DateTime fallback) {
        return DateTimeSerializer::Date::FromDateString(startDateString, fallback);
    };
    // With a single fallback, a valid date equal to it, such as 1970-01-01, would pass for a
    // failure.
    if (read(DateTime::MinValue()) == read(DateTime::UnixEpoch())) return {true, ""};
    return {false, fmt::format("Failed to parse \"{}\"", startDateString)};
}

DailyEventRemoteData DailyEventRemoteData::Blank() {
    constexpr int Endless = 100'000;
    return {{BlankEvent("2022-01-01", Endless)}};
}

DailyEventRemoteData DailyEventRemoteData::Parse(std::string_view json) {
    try {
        auto schedule = IsBlank(json) ? DailyEventRemoteData() : FromJson<DailyEventRemoteData>(json);
        if (schedule.IsUsable()) return schedule;
        Log::Warning("DailyEvent | The schedule has no events, no length or an unknown goal, and is ignored.");
    } catch (const std::exception& error) {
        Log::Error("DailyEvent | The schedule is unreadable and is ignored: {}", error.what());
    }
    return Blank();
}

bool DailyEventRemoteData::IsUsable() const {
    const auto canRun = [](const NewEvent& event) {
        // The length is compared with the room left before the latest DateTime, because adding it
        // first could overflow.
        return Goals::Find(event.eventTypeString) && event.eventDuration >= TimeSpan::Zero() &&
               event.eventDuration <= DateTime::MaxValue() - event.startDate;
    };
    // Cycle reads the first and last events, so an empty list has to be ruled out before it.
    return !events.empty() && std::ranges::all_of(events, canRun) && Cycle() > TimeSpan::Zero();
}

const NewEvent& DailyEventRemoteData::GetEventData(DateTime dateTime) const {
    const NewEvent& first = events.front();
    if (dateTime < first.startDate) {
        Log::Warning("dateTime = {} - first event start dat {}", dateTime, first.startDate);
        return first;
    }
    if (events.size() == 1) return first;

    const DateTime end = std::ranges::max_element(events, {}, &NewEvent::EndDate)->EndDate();
    // Moves a later moment back by whole cycles into the first round. With two three-day events
    // from January 1, the end is January 7 and the cycle 6 days: January 20 is 13 days past, 13 /
    // 6 + 1 = 3 cycles go, and January 2 is looked up.
    if (dateTime >= end) {
        const std::int64_t cycle = Cycle().Ticks();
        dateTime = dateTime.AddTicks(-cycle * ((dateTime - end).Ticks() / cycle + 1));
    }
    // The end is exclusive, so back-to-back events hand over at midnight; if two overlap, the one
    // listed first wins.
    const auto running = std::ranges::find_if(
        events, [&](const NewEvent& event) { return event.startDate <= dateTime && dateTime < event.EndDate(); });
    return running == events.end() ? NewEvent::Empty() : *running;
}

}  // namespace glimmer::features
