/*
 * Scalar and vector helpers, and the building, bounding and inverting of 2D transforms, with no
 * state kept between calls.
 */
#include "platform/runtime/math.h"

#include <limits>

namespace glimmer::inline platform {

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The tolerance is relative, about 0.001 near 1000. Around zero it shrinks to nothing, so a
    // tiny fixed floor takes over.
    return std::abs(a - b) <= std::max(tolerance, 8 * std::numeric_limits<float>::min());
}

Vec2 Normalized(Vec2 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec2{};
}

Vec2 Rotated(Vec2 vector, float degrees) {
    return Affine::From({}, degrees, {1, 1}).Vector(vector);
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance) {
    const float distance = glm::distance(from, to);
    // The zero test matters for a negative `maxDistance`, where the first test fails and the
    // division would be by zero.
    return distance <= maxDistance || distance == 0 ? to : from + (to - from) * (maxDistance / distance);
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float sine = std::sin(glm::radians(degrees)), cosine = std::cos(glm::radians(degrees));
    return {{cosine * scale.x, sine * scale.x}, {-sine * scale.y, cosine * scale.y}, position};
}

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 size = rect.Size();
    // Adds each axis's absolute reach: a 2 by 1 box turned 90 degrees gives (0, 2) + (1, 0), so 1
    // by 2.
    return Rect::Around(Point(rect.Center()), glm::abs(x * size.x) + glm::abs(y * size.y));
}

Affine Affine::Inverse() const {
    const float determinant = x.x * y.y - y.x * x.y;
    if (std::abs(determinant) < std::numeric_limits<float>::min()) return {{}, {}, {}};
    Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant, {}};
    // `Vector` reads only the axes, so they must be set first.
    inverse.origin = -inverse.Vector(origin);
    return inverse;
}

}  // namespace glimmer::inline platform
