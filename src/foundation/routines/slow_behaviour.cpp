/*
 * Counts a period down in `Update` and leaves a flag for `LateUpdate` in the same frame.
 */
#include "foundation/routines/slow_behaviour.h"

#include <cmath>

#include "platform/runtime/time.h"

namespace glimmer::inline foundation {

void SlowBehaviour::OnEnable() {
    // At 12.3 with a period of 1, 0.7 remains, so it fires at 13.
    if (syncWithOthers) remaining = updatePeriod - std::fmod(Time::Scaled(), updatePeriod);
}

void SlowBehaviour::Update() {
    remaining -= Time::Delta();
    if (remaining > 0) return;
    shouldLateUpdateRun = true;
    // Adding keeps the overshoot, so ticks don't drift: -0.1 becomes 0.9.
    remaining += updatePeriod;
    SlowUpdate();
}

void SlowBehaviour::LateUpdate() {
    if (std::exchange(shouldLateUpdateRun, false)) SlowLateUpdate();
}

}  // namespace glimmer::inline foundation
