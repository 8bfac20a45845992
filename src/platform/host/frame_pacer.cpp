#include "platform/host/frame_pacer.h"

namespace glimmer::inline platform {

void FramePacer::Restart(double now) {
    lastFrame = nextFrame = now;
    owed = 0;
}

double FramePacer::BeginFrame(double now, double period) {
    owed += now - std::exchange(lastFrame, now);
    // A late frame is not made up for by a burst of early ones.
    nextFrame = std::max(nextFrame, now - period / 2) + period;
    const double counted = std::abs(owed - period) < period / 2 ? period : std::max(owed, 0.0);
    owed -= counted;
    return counted;
}

double FramePacer::TimeToNextFrame(double now) const {
    return std::max(nextFrame - now, 0.0);
}

}  // namespace glimmer::inline platform
