#include "platform/animation/ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace glimmer::inline platform {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float Elastic(float t) {
    constexpr float Period = 0.3f;
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / Period);
}

float Back(float t) {
    constexpr float TenPercentOvershoot = 1.70158f;
    return t * t * ((TenPercentOvershoot + 1) * t - TenPercentOvershoot);
}

/// Four arcs of one parabola, each half as long as the next.
float Bounce(float t) {
    const float x = (1 - t) * 2.75f;
    float middle = 0, half = 1;
    while (x > middle + half && half > 0.125f) {
        middle += half * 1.5f;
        half /= 2;
    }
    return half * half - (x - middle) * (x - middle);
}

/// The "in" form of each family, in the order of `Ease`; the other two forms are mirrored from it.
constexpr float (*Families[])(float) = {
    [](float t) { return 1 - std::cos(t * Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    Elastic,
    Back,
    Bounce,
};
static_assert(std::size(Families) * 3 + 1 == static_cast<std::size_t>(Ease::Step));

}  // namespace

float Eased(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    if (ease == Ease::Step) return 0;

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto in = Families[index / 3];
    switch (index % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace glimmer::inline platform
