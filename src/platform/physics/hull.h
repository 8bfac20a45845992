#pragma once

#include <array>
#include <optional>

#include "platform/runtime/math.h"

namespace glimmer::inline platform {

/// Every collider's shape: all within `radius` of a point, a segment or a rectangle.
struct Hull {
    std::array<Vec2, 4> corners{};
    /// 1, 2 or 4.
    int count = 1;
    float radius = 0;

    static Hull Circle(Vec2 center, float radius) { return {{center}, 1, radius}; }
    static Hull Segment(Vec2 from, Vec2 to, float radius = 0) { return {{from, to}, 2, radius}; }
    static Hull Box(const Rect& rect);
    /// Rounded at the ends of its longer side.
    static Hull Capsule(Vec2 center, Vec2 size);

    bool IsCircle() const { return count == 1; }
    Vec2 Center() const;
    Rect Bounds() const;
    /// The radius grows with the longer axis.
    Hull Transformed(const Affine& transform) const;

    /// From the surface; zero or less inside.
    float DistanceTo(Vec2 point) const;
    bool Overlaps(const Hull& other) const;

    struct Touch {
        float distance = 0;
        /// Out of the hull.
        Vec2 normal{};
    };
    /// Where a circle moving along the unit vector `direction` first touches. One that touches or overlaps at the start
    /// does so at distance 0 if it is heading in, and not at all if it is heading out.
    std::optional<Touch> Sweep(Vec2 origin, float circleRadius, Vec2 direction, float maxDistance) const;
};

}  // namespace glimmer::inline platform
