#pragma once

#include <optional>

#include "foundation/routines/slow_behaviour.h"
#include "foundation/time/date_time_now_provider.h"
#include "platform/runtime/event.h"

namespace glimmer::inline foundation {

/// Notices any change of date, forward or back, while it is enabled.
class DayWatcher : public SlowBehaviour {
public:
    void OnEnable() override;

protected:
    /// Nothing while there is no clock to ask.
    virtual std::optional<DateTime> CurrentDate() const = 0;
    virtual void Announce() = 0;
    void SlowUpdate() override;

private:
    DateTime today;
};

/// The device clock's local date.
class DayChangeListener : public DayWatcher {
public:
    static inline Event<> DayChanged;

private:
    std::optional<DateTime> CurrentDate() const override;
    void Announce() override { DayChanged.Raise(); }
};

/// The device clock's UTC date.
class DayChangeListenerUtc : public DayWatcher {
public:
    static inline Event<> DayChanged;

private:
    std::optional<DateTime> CurrentDate() const override;
    void Announce() override { DayChanged.Raise(); }
};

namespace Common {

/// The UTC date of a given clock; idle without one.
class DayChangeListenerUtc : public DayWatcher {
public:
    Event<> DayChanged;
    const IDateTimeNowProvider* DateTimeNowProvider = nullptr;

    void OnEnable() override;

private:
    std::optional<DateTime> CurrentDate() const override;
    void Announce() override { DayChanged.Raise(); }
};

}  // namespace Common

}  // namespace glimmer::inline foundation
