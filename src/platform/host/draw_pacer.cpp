#include "platform/host/draw_pacer.h"

namespace glimmer::inline platform {

void DrawPacer::OnInput(double time) {
    lastLively = std::max(lastLively.value_or(time), time);
    if (!pendingInput) pendingInput = time;
}

bool DrawPacer::ShouldDraw(double now, double period, FrameChange change) {
    // Motion is a change in two frames running; a clock that ticks once a second is drawn when it ticks, and no more.
    const FrameChange previous = std::exchange(lastChange, change);
    if (change == FrameChange::Some && previous == FrameChange::Some) lastLively = now;
    const double gap = lastFrame ? now - *lastFrame : 0;
    lastFrame = now;

    if (IsLively(now)) {
        if (!motion) {
            motion.emplace().frames = 1;
            motionStart = now;
        } else {
            ++motion->frames;
            motion->longestGap = std::max(motion->longestGap, gap);
            if (gap > period * 1.5) ++motion->late;
        }
    } else if (motion) {
        motion->seconds = now - motionStart;
        ended = std::exchange(motion, std::nullopt);
    }

    // Frames come on the game's beat, so half a frame less than the slow period picks every sixth at 60.
    const double slowPeriod = 1.0 / AmbientFramesPerSecond - period / 2;
    const bool draw = change == FrameChange::Some || (change == FrameChange::Ambient &&
                                                      (IsLively(now) || !lastDrawn || now - *lastDrawn >= slowPeriod));
    // Input that changed nothing on the first frame after it has nothing to wait for.
    inputToShow = draw ? std::exchange(pendingInput, std::nullopt) : std::nullopt;
    pendingInput.reset();
    // By the frame's start, so that the time that drawing takes doesn't stretch the slow period.
    if (draw) lastDrawn = now;
    return draw;
}

void DrawPacer::Shown(double now) {
    if (motion) ++motion->drawn;
    if (const std::optional<double> input = std::exchange(inputToShow, std::nullopt); input && motion) {
        motion->worstInputDelay = std::max(motion->worstInputDelay, now - *input);
    }
}

}  // namespace glimmer::inline platform
