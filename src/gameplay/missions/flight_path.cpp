/*
 * Moves a pose along by the time passed since the start, so uneven frames don't add up to an
 * error.
 */
#include "gameplay/missions/flight_path.h"

#include <algorithm>

#include "platform/runtime/time.h"

namespace glimmer::gameplay {

Routine Travel(float length, float speed, std::function<void(float)> pose) {
    const double start = Time::Scaled();
    for (float progress = 0; progress < length;) {
        co_await WaitFor::NextFrame();
        // At length 1 and speed 2 the flight takes half a second. With a length of 0 `pose` is
        // never called.
        progress = std::min(static_cast<float>(Time::Scaled() - start) * speed, length);
        pose(progress);
    }
}

}  // namespace glimmer::gameplay
