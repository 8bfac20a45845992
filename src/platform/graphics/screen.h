#pragma once

#include <algorithm>
#include <functional>

#include "platform/runtime/event.h"
#include "platform/runtime/math.h"

namespace glimmer::inline platform {

inline constexpr float CanvasUnitsPerWorldUnit = 100;

/// What the game is shown on, whether or not there is a window. Screen points are pixels from the bottom left.
class Screen {
public:
    /// The canvas of a 9:16 screen. A taller screen adds height to it and a wider one width.
    static constexpr Vec2 ReferenceCanvas{1080, 1920};

    static inline Event<> Resized;
    /// Before a picture is drawn, so never in an undrawn run: the moment for work that only changes a look.
    static inline Event<> AboutToDraw;

    static Vec2i Size() { return size; }
    static int Width() { return size.x; }
    static int Height() { return size.y; }
    /// For the host. Raises `Resized` if the size is a new one.
    static void SetSize(Vec2i pixels);

    static float PixelsPerCanvasUnit();

    /// Keeps the display from dimming and sleeping while the game runs, or leaves that to the system again (the
    /// default). It lasts for the process.
    static void SetNeverSleep(bool never);
    static bool NeverSleeps() { return neverSleep; }
    /// For the host that shows the game: how it keeps the display awake. Called at once with the current choice; an
    /// empty one when the host goes.
    static void InstallSleepControl(std::function<void(bool never)> control);
    /// The whole screen in canvas units.
    static Vec2 CanvasSize() { return Vec2(size) / PixelsPerCanvasUnit(); }
    /// Keeps a band of that height, in canvas units, along the bottom of the screen for a strip that nothing may
    /// cover: the screens lay out above it, as in a window that much shorter. Raises `Resized` when it changes.
    static void SetBottomBand(float height);
    static float BottomBand() { return std::min(bottomBand, CanvasSize().y); }
    /// What the screens lay out in: the screen but for the band, in canvas units.
    static Vec2 RoomSize() { return CanvasSize() - Vec2(0, BottomBand()); }

private:
    static inline Vec2i size{540, 960};
    static inline float bottomBand = 0;
    static inline bool neverSleep = false;
    static inline std::function<void(bool)> sleepControl;
};

}  // namespace glimmer::inline platform
