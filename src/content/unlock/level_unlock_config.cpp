/*
 * Reads the schedule's start from its text as UTC on each call, and writes a new start back as
 * text.
 */
#include "content/unlock/level_unlock_config.h"

#include "foundation/time/date_time_serializer.h"

namespace glimmer::content {

DateTime LevelUnlockConfig::InitialDateTime() const {
    return DateTimeSerializer::DateAndTime::ParseDateTimeUtc(initialDateTime);
}

void LevelUnlockConfig::SetInitialDateTime(DateTime start) {
    initialDateTime = DateTimeSerializer::Legacy::SerializeDateTime(start);
}

}  // namespace glimmer::content
