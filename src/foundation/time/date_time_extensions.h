#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/text/date_time.h"

namespace glimmer::inline foundation {

namespace Common {

inline DateTime UnixEpoch() {
    return DateTime::UnixEpoch();
}

/// The device zone's offset from UTC at this instant.
inline TimeSpan TimeZoneOffset() {
    return DateTime::UtcNow().LocalOffset();
}

/// A UTC reading moved by the zone's present offset, whatever the offset was or will be at that reading.
inline DateTime WithTimeZoneOffset(DateTime utc) {
    return (utc + TimeZoneOffset()).WithKind(DateTimeKind::Local);
}

}  // namespace Common

namespace Extensions {

inline std::int64_t ToUnixTimeSeconds(DateTime dateTime) {
    return dateTime.ToUnixSeconds();
}

inline int GetDayIndexWhenMondayIs0(DateTime dateTime) {
    return (static_cast<int>(dateTime.Weekday()) + 6) % 7;
}

inline bool IsApproximately(DateTime one, DateTime other, TimeSpan epsilon) {
    return (one - other).Duration() <= epsilon;
}

}  // namespace Extensions

namespace TimeSpanExtensions {

inline TimeSpan Clamp(TimeSpan value, TimeSpan min, TimeSpan max) {
    return value < min ? min : std::min(value, max);
}

}  // namespace TimeSpanExtensions

}  // namespace glimmer::inline foundation
