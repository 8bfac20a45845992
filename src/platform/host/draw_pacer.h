#pragma once

#include <optional>

#include "platform/graphics/rendering/scene_renderer.h"

namespace glimmer::inline platform {

/// From the first frame that something moved in until the window next calmed down.
struct DrawnMotion {
    double seconds = 0;
    int frames = 0, drawn = 0;
    /// Frames that started more than half a period late, so that the screen missed one.
    int late = 0;
    double longestGap = 0;
    /// From an input's arrival to the end of the first frame drawn after it; 0 if none was drawn.
    double worstInputDelay = 0;
};

/// Which frames the window draws. A frame that would show what is on screen already is not drawn; motion that is only
/// for show is drawn less often once nothing else has moved and no input has come for a while. The game's frames keep
/// their rate: only drawing slows. It also keeps count of how well motion kept up. All in seconds, on a steady clock.
class DrawPacer {
public:
    static constexpr double CalmAfter = 2;
    static constexpr int AmbientFramesPerSecond = 10;

    /// Input arrived at `time`: what follows is drawn at the full rate.
    void OnInput(double time);
    /// Whether the frame that starts drawing now, with that change, is drawn. `period` is the game's frame.
    bool ShouldDraw(double now, double period, FrameChange change);
    /// After a drawn frame has been shown.
    void Shown(double now);
    /// The motion that ended with the latest frame, once.
    std::optional<DrawnMotion> TakeEndedMotion() { return std::exchange(ended, std::nullopt); }

private:
    bool IsLively(double now) const { return lastLively && now - *lastLively < CalmAfter; }

    std::optional<double> lastLively, lastFrame, lastDrawn, pendingInput, inputToShow;
    std::optional<DrawnMotion> motion, ended;
    FrameChange lastChange = FrameChange::None;
    double motionStart = 0;
};

}  // namespace glimmer::inline platform
