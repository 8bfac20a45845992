/*
 * Derives local readings from a clock's UTC ones, and stores the reading at which it is frozen.
 */
#include "foundation/time/date_time_now_provider.h"

#include "foundation/time/date_time_extensions.h"

namespace glimmer::inline foundation {

DateTime IDateTimeNowProvider::Now() const {
    return Common::WithTimeZoneOffset(UtcNow());
}

DateTime INetworkTimeManager::ActualNow() const {
    return Common::WithTimeZoneOffset(ActualUtcNow());
}

void INetworkTimeManager::SetMockUtcNow(std::optional<DateTime> value) {
    mockUtcNow = value;
    // Relabels without shifting the hour: 14:00 marked local becomes 14:00 UTC.
    if (value) mockUtcNow = value->WithKind(DateTimeKind::Utc);
}

}  // namespace glimmer::inline foundation
