#include "foundation/time/generic_timer.h"

#include <cmath>

#include "foundation/time/date_time_extensions.h"

namespace glimmer::inline foundation {

TimeSpan GenericTimer::RemainingTime() const {
    return TimeSpanExtensions::Clamp(source->RemainingTime(), TimeSpan::Zero(), TimeSpan::MaxValue());
}

void GenericTimer::UpdateTimer(TimeSpan remainingTime) {
    if (remainingTime.TotalDays() > 1) {
        textTimer->SetText(Tr("{0} Days", static_cast<int>(std::ceil(remainingTime.TotalDays()))));
    } else {
        // The hours are a total, so that exactly one day doesn't read as none.
        textTimer->SetText(fmt::format("{:02}:{:02}:{:02}", static_cast<int>(remainingTime.TotalHours()),
                                       remainingTime.Minutes(), remainingTime.Seconds()));
    }
}

}  // namespace glimmer::inline foundation
