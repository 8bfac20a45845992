/*
 * Turns the time its source has left into countdown text and puts that on the label.
 */
#include "foundation/time/generic_timer.h"

#include "foundation/time/countdown_text.h"
#include "foundation/time/date_time_extensions.h"

namespace glimmer::inline foundation {

TimeSpan GenericTimer::RemainingTime() const {
    // A source 5 seconds overdue gives zero.
    return TimeSpanExtensions::Clamp(source->RemainingTime(), TimeSpan::Zero(), TimeSpan::MaxValue());
}

void GenericTimer::UpdateTimer(TimeSpan remainingTime) {
    textTimer->SetText(CountdownText(remainingTime));
}

}  // namespace glimmer::inline foundation
