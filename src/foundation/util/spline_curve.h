#pragma once

#include <array>

#include "platform/runtime/math.h"

namespace glimmer::inline foundation {

/// A uniform Catmull-Rom segment: it runs from the second point to the third, and the outer two shape it.
class SplineCurve {
public:
    void ApplyPoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) { points = {p1, p2, p3, p4}; }
    Vec2 GetPoint(float t) const { return GetPoint(points[0], points[1], points[2], points[3], t); }

    static Vec2 GetPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
        const Vec2 square = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
        const Vec2 cube = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
        return 0.5f * (2.0f * p1 + t * (p2 - p0 + t * (square + t * cube)));
    }

private:
    std::array<Vec2, 4> points;
};

}  // namespace glimmer::inline foundation
