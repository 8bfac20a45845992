#pragma once

#include <string>

#include "platform/text/date_time.h"

/// How every countdown of the game reads, so that two timers on the same screen never disagree.
namespace glimmer::inline foundation {

/// A day that has begun counts as a whole one.
int DaysRoundedUp(TimeSpan remaining);
/// "1 day", "3 days", in the player's language.
std::string GetDayText(int days);
/// "23:05:09", without sign. The hours are a total, so that a whole day left reads 24:00:00 rather than midnight.
std::string ClockText(TimeSpan remaining);
/// The days rounded up, the clock through the last day, and "Time is over" once it is past.
std::string CountdownText(TimeSpan remaining);

}  // namespace glimmer::inline foundation
