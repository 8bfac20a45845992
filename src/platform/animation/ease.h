#pragma once

namespace glimmer::inline platform {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    /// Stays at the start, and jumps when the time is up.
    Step,
};
// clang-format on

/// Exactly 0 up to `t` = 0 and exactly 1 from `t` = 1 on. The back and elastic eases overshoot in between.
float Eased(Ease ease, float t);

}  // namespace glimmer::inline platform
