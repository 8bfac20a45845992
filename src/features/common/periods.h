#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/preferences/player_prefs_enums.h"
#include "foundation/time/countdown_text.h"
#include "platform/text/date_time.h"

/// When the features' periods end, and how that is stored. Their countdowns read as every other one does.
namespace glimmer::features {

/// The device clock, or a tester's mock of it.
DateTime DeviceUtcNow();
/// Network time has answered and the device clock agrees with it: only then can an end that the device clock stored
/// be found to have been dated by a clock that was ahead, rather than read by one that is behind.
bool IsDeviceClockConfirmed();
/// Both at 00:00 UTC, and always after `utcNow`.
DateTime NextMonday(DateTime utcNow);
DateTime FirstOfNextMonth(DateTime utcNow);

/// Unix seconds as text. Nothing for a text that is no number, or no instant of the calendar.
std::optional<DateTime> ParseStamp(std::string_view text);
std::optional<DateTime> ReadStamp(PlayerPrefsEnums member);
void WriteStamp(PlayerPrefsEnums member, DateTime instant);

}  // namespace glimmer::features
