#pragma once

#include <algorithm>

namespace glimmer::inline platform {

/// Works out how long the frame loop sleeps and how long a frame counts. All in seconds, on any steady clock.
class FramePacer {
public:
    /// Forgets the time since the last frame, as after a pause.
    void Restart(double now);
    /// How long the frame that starts now counts. The timer's jitter is evened out, for it would show as judder and
    /// as frames with no physics step or two; over many frames no time is lost.
    double BeginFrame(double now, double period);
    double TimeToNextFrame(double now) const;
    /// The next frame starts now, off the beat, and the beat follows it: input shows the sooner, and the frame after
    /// it comes a whole period later, not at once.
    void StartNow(double now) { nextFrame = std::min(nextFrame, now); }

private:
    double lastFrame = 0, nextFrame = 0;
    /// Real time that no frame has counted yet.
    double owed = 0;
};

}  // namespace glimmer::inline platform
