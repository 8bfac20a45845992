/*
 * Turns a remaining time into the text of a timer, choosing between days, a clock and an end
 * notice.
 */
#include "foundation/time/countdown_text.h"

#include <cmath>

#include "platform/text/localization.h"

namespace glimmer::inline foundation {

int DaysRoundedUp(TimeSpan remaining) {
    // 1.2 days give 2, exactly 1 gives 1. In float, a few milliseconds over one day still round to
    // 1.
    return static_cast<int>(std::ceil(static_cast<float>(remaining.TotalDays())));
}

std::string GetDayText(int days) {
    return days == 1 ? Tr("{0} day", days) : Tr("{0} days", days);
}

std::string ClockText(TimeSpan remaining) {
    const TimeSpan shown = remaining.Duration();
    return fmt::format("{:02}:{:02}:{:02}", static_cast<std::int64_t>(shown.TotalHours()), shown.Minutes(),
                       shown.Seconds());
}

std::string CountdownText(TimeSpan remaining) {
    // Past the end the clock would count up again.
    if (remaining < TimeSpan::Zero()) return Tr("Time is over");
    // 25 hours read as 2 days, exactly 24 as "24:00:00", and zero as "00:00:00".
    const int days = DaysRoundedUp(remaining);
    return days > 1 ? GetDayText(days) : ClockText(remaining);
}

}  // namespace glimmer::inline foundation
