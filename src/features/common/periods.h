#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/preferences/player_prefs_enums.h"
#include "platform/text/date_time.h"

/// When the features' periods end, how that is stored, and how it is shown.
namespace glimmer::features {

/// The device clock, or a tester's mock of it.
DateTime DeviceUtcNow();
/// Both at 00:00 UTC, and always after `utcNow`.
DateTime NextMonday(DateTime utcNow);
DateTime FirstOfNextMonth(DateTime utcNow);

/// Unix seconds as text. Nothing for a text that is no number, or no instant of the calendar.
std::optional<DateTime> ParseStamp(std::string_view text);
std::optional<DateTime> ReadStamp(PlayerPrefsEnums member);
void WriteStamp(PlayerPrefsEnums member, DateTime instant);

/// A day that has begun counts as a whole one.
int DaysRoundedUp(TimeSpan remaining);
/// "3 days", in the player's language.
std::string GetDayText(int days);
/// "23:05:09", without days or sign.
std::string ClockText(TimeSpan remaining);
/// The days rounded up, and the clock on the last day.
std::string CountdownText(TimeSpan remaining);

}  // namespace glimmer::features
