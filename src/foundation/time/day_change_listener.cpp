/*
 * Polls a clock for its date and announces when that differs from the date last seen. The
 * listeners differ in the clock and zone they ask and in the event they raise.
 */
#include "foundation/time/day_change_listener.h"

#include "foundation/time/default_date_time_now_provider.h"

namespace glimmer::inline foundation {

void DayWatcher::OnEnable() {
    // Sets the baseline without announcing, so a change made while disabled goes unreported.
    today = CurrentDate().value_or(today);
}

void DayWatcher::SlowUpdate() {
    const DateTime date = CurrentDate().value_or(today);
    if (date != today) Announce();
    today = date;
}

std::optional<DateTime> DayChangeListener::CurrentDate() const {
    return DefaultDateTimeNowProvider::Instance().Today();
}

std::optional<DateTime> DayChangeListenerUtc::CurrentDate() const {
    return DefaultDateTimeNowProvider::Instance().UtcNow().Date();
}

void Common::DayChangeListenerUtc::OnEnable() {
    SlowBehaviour::OnEnable();
    DayWatcher::OnEnable();
}

std::optional<DateTime> Common::DayChangeListenerUtc::CurrentDate() const {
    if (!DateTimeNowProvider) return std::nullopt;
    return DateTimeNowProvider->UtcNow().Date();
}

}  // namespace glimmer::inline foundation
