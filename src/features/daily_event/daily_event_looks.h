#pragma once

#include <string>

#include "economy/gifts/gift_class.h"
#include "features/daily_event/new_event_type.h"
#include "platform/graphics/art.h"
#include "platform/text/date_time.h"
#include "platform/text/localization.h"

namespace glimmer::features {

/// How a goal looks and reads, on the map, in its popups and in a level.
struct DailyEventLooks {
    static Art GoalArt(NewEventType goal);
    /// A popup's title and its explanation of the goal.
    static Phrase Header(NewEventType goal);
    static Phrase Description(NewEventType goal);

    /// The reward icon of a gift kind.
    static Art Sprites(economy::GiftType type);
    /// A timed kind's amount as its length, unless `plain`.
    static std::string AmountText(const economy::GiftClass& gift, bool plain = false);

    /// "2d 05h", "03h 07m", or "04m 09" under an hour.
    static std::string RemainingTimeText(TimeSpan remaining);
};

}  // namespace glimmer::features
