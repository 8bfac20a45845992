#pragma once

#include "foundation/routines/slow_behaviour.h"
#include "platform/text/date_time.h"
#include "platform/widgets/label.h"

namespace glimmer::inline foundation {

/// Where a countdown comes from.
class TimeSpanProviderBehaviour : public Component {
public:
    virtual TimeSpan RemainingTime() const = 0;
};

/// A countdown text: "3 days", and "05:03:07" on the last day.
class GenericTimer : public SlowBehaviour {
public:
    void SetSource(Ref<TimeSpanProviderBehaviour> value) { source = std::move(value); }
    void SetTextTimer(Ref<Label> value) { textTimer = std::move(value); }

    /// Never negative.
    TimeSpan RemainingTime() const;
    void UpdateText() { UpdateTimer(RemainingTime()); }
    void UpdateTimer(TimeSpan remainingTime);

    void OnEnable() override { UpdateText(); }

private:
    void SlowLateUpdate() override { UpdateText(); }

    Ref<TimeSpanProviderBehaviour> source;
    Ref<Label> textTimer;
};

}  // namespace glimmer::inline foundation
