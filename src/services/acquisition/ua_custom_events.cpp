/*
 * Sends each configured event when one of its conditions is met, and leaves a marker in the
 * preferences that stops later checks.
 */
#include "services/acquisition/ua_custom_events.h"

#include "platform/storage/preferences.h"

namespace glimmer::services {

void UACustomEvents::CheckIfEventCanBeSent() const {
    const std::string marker = EventName + " Sent";
    // Looked up first, so an event already sent doesn't cost a new player snapshot.
    if (Preferences::HasKey(marker)) return;
    const IUACondition* met = _uaConditions.FirstMet(UAEventDefaultDataProvider());
    if (!met) return;
    Analytics::LogEvent(EventName, met->Parameters());
    OnEventSent.Raise(*met);
    Preferences::SetInt(marker, 1);
}

void UACustomEventsController::CheckEventsCanBeSent() {
    if (!UACustomEvents) return;
    for (const auto& event : UACustomEvents->UACustomEvents) event.CheckIfEventCanBeSent();
}

}  // namespace glimmer::services
