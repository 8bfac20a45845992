/*
 * Answers distance, overlap and sweep questions for shapes made of one, two or four corners and a
 * radius around them. GapTo measures to the bare corners and edges and then takes off the radius,
 * which lets one routine serve circles, capsules, thick lines and boxes. Overlaps and Sweep build
 * on it, and the arithmetic that decides close cases is done in doubles.
 */
#include "platform/physics/hull.h"

namespace glimmer::inline platform {
namespace {

/// A graze is the small difference of two large squares, which floats would get wrong.
using Precise = glm::dvec2;

// Positive when `b` points to the left of `a`, with y up.
double Cross(Precise a, Precise b) {
    return a.x * b.y - a.y * b.x;
}

struct Edge {
    Precise from, along;
};

/// A point has none, a segment one.
int EdgeCount(const Hull& hull) {
    return hull.count == 4 ? 4 : hull.count - 1;
}

Edge EdgeOf(const Hull& hull, int index) {
    const Precise from = hull.corners[index], to = hull.corners[(index + 1) % hull.count];
    return {from, to - from};
}

struct Gap {
    /// From the surface; negative inside.
    double distance;
    /// The shortest way out or away; zero where there is none.
    Precise normal;
};

// Finds the shortest way from the outline, and counts on which side of each edge the point lies;
// four alike mean inside, whichever way the corners run. For a box from -1 to 1 and the point
// (0.5, 0), the nearest edge gives (-0.5, 0), so the distance is -0.5 and the normal (1, 0).
Gap GapTo(const Hull& hull, Precise point) {
    Precise away = point - Precise(hull.corners[0]);
    int sides = 0;
    for (int i = 0; i < EdgeCount(hull); ++i) {
        const Edge edge = EdgeOf(hull, i);
        const Precise offset = point - edge.from;
        const double squared = glm::dot(edge.along, edge.along);
        if (squared == 0) continue;
        const Precise fromEdge = offset - edge.along * std::clamp(glm::dot(offset, edge.along) / squared, 0.0, 1.0);
        if (glm::dot(fromEdge, fromEdge) < glm::dot(away, away)) away = fromEdge;
        sides += Cross(edge.along, offset) > 0 ? 1 : -1;
    }
    const double distance = std::abs(sides) == 4 ? -glm::length(away) : glm::length(away);
    return {distance - hull.radius, distance != 0 ? away / distance : Precise(0)};
}

// Strict, so an end that just touches the line doesn't count; HasCornerIn finds those.
bool Straddles(const Edge& edge, const Edge& line) {
    const Precise offset = edge.from - line.from;
    return Cross(line.along, offset) * Cross(line.along, offset + edge.along) < 0;
}

bool HasCornerIn(const Hull& hull, const Hull& other) {
    return std::any_of(hull.corners.begin(), hull.corners.begin() + hull.count,
                       [&](Vec2 corner) { return other.DistanceTo(corner) <= hull.radius; });
}

}  // namespace

Hull Hull::Box(const Rect& rect) {
    return {{rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)}, 4, 0};
}

Hull Hull::Capsule(Vec2 center, Vec2 size) {
    const float radius = std::min(size.x, size.y) / 2;
    // A size of (4, 2) gives radius 1 and half (1, 0), a segment of length 2. Equal sides give two
    // equal corners.
    const Vec2 half = size / 2.0f - radius;
    return Segment(center - half, center + half, radius);
}

Vec2 Hull::Center() const {
    // The opposite corner: index 0, 1 or 2 for one, two or four corners.
    return (corners[0] + corners[count / 2]) / 2.0f;
}

Rect Hull::Bounds() const {
    Rect box{corners[0], corners[0]};
    for (int i = 1; i < count; ++i) box = {glm::min(box.min, corners[i]), glm::max(box.max, corners[i])};
    return {box.min - radius, box.max + radius};
}

Hull Hull::Transformed(const Affine& transform) const {
    Hull moved = *this;
    for (int i = 0; i < count; ++i) moved.corners[i] = transform.Point(corners[i]);
    // A circle can't become an ellipse, so the longer axis decides: a scale of (2, 3) triples the
    // radius.
    moved.radius *= std::sqrt(std::max(glm::dot(transform.x, transform.x), glm::dot(transform.y, transform.y)));
    return moved;
}

float Hull::DistanceTo(Vec2 point) const {
    return static_cast<float>(GapTo(*this, point).distance);
}

bool Hull::Overlaps(const Hull& other) const {
    // Corners settle closeness and containment. What remains is shapes that cross like a plus
    // sign, with no corner near the other.
    if (HasCornerIn(*this, other) || HasCornerIn(other, *this)) return true;
    for (int i = 0; i < EdgeCount(*this); ++i) {
        for (int j = 0; j < EdgeCount(other); ++j) {
            const Edge mine = EdgeOf(*this, i), theirs = EdgeOf(other, j);
            if (Straddles(mine, theirs) && Straddles(theirs, mine)) return true;
        }
    }
    return false;
}

std::optional<Hull::Touch> Hull::Sweep(Vec2 origin, float circleRadius, Vec2 direction, float maxDistance) const {
    const Precise start = origin, heading = glm::normalize(Precise(direction));
    if (const Gap gap = GapTo(*this, start); gap.distance <= circleRadius) {
        // Already touching, the circle is stopped only if it heads further in, so one that has
        // just bounced can leave. `direction` must not be zero.
        if (glm::dot(gap.normal, heading) < 0) return Touch{0, gap.normal};
        return std::nullopt;
    }

    // The circle's centre, as a ray, against the hull grown by the circle: a disc on each corner, a wall on each edge.
    const double reach = static_cast<double>(radius) + circleRadius;
    std::optional<Touch> first;
    double nearest = maxDistance;
    const auto offer = [&](double distance, Precise normal) {
        if (distance < 0 || distance > nearest) return;
        nearest = distance;
        first = Touch{static_cast<float>(distance), normal};
    };
    for (int i = 0; i < count; ++i) {
        const Precise offset = start - Precise(corners[i]);
        const double miss = Cross(heading, offset);
        if (std::abs(miss) >= reach) continue;
        // The ray enters the disc half a chord before its closest point. With reach 1, miss 0.6
        // and the corner 5 ahead, that is 5 - 0.8 = 4.2.
        const double distance = -glm::dot(offset, heading) - std::sqrt(reach * reach - miss * miss);
        offer(distance, (offset + heading * distance) / reach);
    }
    for (int i = 0; i < EdgeCount(*this); ++i) {
        const Edge edge = EdgeOf(*this, i);
        const double length = glm::length(edge.along);
        if (length == 0) continue;
        const Precise offset = start - edge.from, tangent = edge.along / length;
        // Turned towards the start, so an edge stops circles from both sides.
        const Precise normal = Precise(-tangent.y, tangent.x) * (Cross(tangent, offset) < 0 ? -1.0 : 1.0);
        const double closing = -glm::dot(heading, normal);
        if (closing <= 0) continue;
        const double distance = (glm::dot(offset, normal) - reach) / closing;
        const double along = glm::dot(offset + heading * distance, tangent);
        // Past the edge's ends, the corner discs decide.
        if (along >= 0 && along <= length) offer(distance, normal);
    }
    return first;
}

}  // namespace glimmer::inline platform
