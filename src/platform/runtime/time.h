#pragma once

#include <cstdint>

#include "platform/runtime/clock.h"

namespace glimmer::inline platform {

/// All in seconds. Scaled and unscaled time are sums of frames and stand still within one.
class Time {
public:
    static constexpr float FixedDelta = 1.0f / 60;

    /// Game time.
    static double Scaled() { return scaled; }
    static float Delta() { return delta; }
    static double Unscaled() { return unscaled; }
    static float UnscaledDelta() { return unscaledDelta; }
    /// See `Clock`.
    static double Real();
    static UtcTime UtcNow();

    static std::int64_t Frame() { return frame; }
    /// How far this frame lies between the last physics step and the next, from 0 to 1.
    static float FixedFraction() { return static_cast<float>(fixedBacklog / FixedDelta); }

    /// 0 stops scaled waits, tweens and physics, from the next frame on.
    static float Scale() { return scale; }
    static void SetScale(float value) { scale = value > 0 ? value : 0; }

private:
    friend class Runtime;

    static void Reset();
    static void BeginFrame(double seconds);
    static bool TakeFixedStep();

    static inline double scaled = 0, unscaled = 0, fixedBacklog = 0;
    static inline float delta = 0, unscaledDelta = 0, scale = 1;
    static inline std::int64_t frame = 0;
};

}  // namespace glimmer::inline platform
