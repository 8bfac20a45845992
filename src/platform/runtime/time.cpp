/*
 * Advances the game clocks once a frame and hands out physics steps from a backlog of scaled time,
 * which carries any remainder into the next frame.
 */
#include "platform/runtime/time.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {
namespace {

constexpr double LongestFrame = 1.0 / 3;
// Lets a frame of exactly one step take that step despite rounding.
constexpr double StepTolerance = 1e-6;

}  // namespace

double Time::Real() {
    return Runtime::Current().DeviceClock().RealSeconds();
}

UtcTime Time::UtcNow() {
    return Runtime::Exists() ? Runtime::Current().DeviceClock().UtcNow() : SystemClock().UtcNow();
}

void Time::Reset() {
    scaled = unscaled = fixedBacklog = 0;
    delta = unscaledDelta = 0;
    scale = 1;
    frame = 0;
}

void Time::BeginFrame(double seconds) {
    // A stall of 2 s counts as 1/3 s, which at scale 1 is about 20 physics steps.
    seconds = std::clamp(seconds, 0.0, LongestFrame);
    ++frame;
    unscaled += seconds;
    scaled += seconds * scale;
    fixedBacklog += seconds * scale;
    unscaledDelta = static_cast<float>(seconds);
    delta = static_cast<float>(seconds * scale);
}

bool Time::TakeFixedStep() {
    if (fixedBacklog < FixedDelta - StepTolerance) return false;
    // The tolerance admits a backlog slightly short of a step, which would otherwise go negative
    // here.
    fixedBacklog = std::max(0.0, fixedBacklog - FixedDelta);
    return true;
}

}  // namespace glimmer::inline platform
