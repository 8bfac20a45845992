#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/event.h"
#include "services/acquisition/ua_conditions.h"

namespace glimmer::services {

/// An event that marks a valuable player, sent once per install, when the first of its conditions holds.
struct UACustomEvents {
    std::string EventName;
    UAEventCondition _uaConditions;
    GLIMMER_JSON_FIELDS(EventName, _uaConditions)

    static inline Event<const IUACondition&> OnEventSent;

    void CheckIfEventCanBeSent() const;
};

struct UACustomEventList {
    std::vector<services::UACustomEvents> UACustomEvents;
    GLIMMER_JSON_FIELDS(UACustomEvents)
};

class UACustomEventsController {
public:
    static inline std::optional<UACustomEventList> UACustomEvents;

    static void SetUACustomEvents(std::optional<UACustomEventList> events) { UACustomEvents = std::move(events); }
    /// At every level start.
    static void CheckEventsCanBeSent();
};

}  // namespace glimmer::services
