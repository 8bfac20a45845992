/*
 * Moves one value, read and written through a channel, from a start to an end. `Begin` settles
 * both ends; `Show` then asks `At` for the value at a given progress and writes it. A path extends
 * the first and replaces `At`: it measures its line once, then finds its place by distance, so
 * uneven gaps between points don't change the speed.
 */
#include "platform/animation/value_timeline.h"

#include <algorithm>
#include <stdexcept>

namespace glimmer::inline platform {
namespace {

constexpr int SplineSubdivisions = 10;

TweenValue LastPoint(const std::vector<Vec2>& points) {
    if (points.empty()) throw std::invalid_argument("a path needs at least one point");
    return {points.back(), 0, 0};
}

/// A Catmull-Rom spline through at least two points, as short straight pieces.
std::vector<Vec2> Spline(const std::vector<Vec2>& points) {
    std::vector<Vec2> line;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 from = points[i], to = points[i + 1], chord = to - from;
        // Half the way between a corner's two neighbours, both on leaving it and on arriving, so
        // the line has no kink there. Corners at 0, 10 and 30 give 15 at the middle one.
        const Vec2 leaving = i > 0 ? (to - points[i - 1]) / 2.0f : chord;
        const Vec2 arriving = i + 2 < points.size() ? (points[i + 2] - from) / 2.0f : chord;
        const Curve x{{0, from.x, 0, leaving.x}, {1, to.x, arriving.x}};
        const Curve y{{0, from.y, 0, leaving.y}, {1, to.y, arriving.y}};
        for (int piece = 0; piece < SplineSubdivisions; ++piece) {
            const float t = static_cast<float>(piece) / SplineSubdivisions;
            line.emplace_back(x.Evaluate(t), y.Evaluate(t));
        }
    }
    line.push_back(points.back());
    return line;
}

}  // namespace

ValueTimeline::ValueTimeline(const Tracked* owner, TweenChannel channel, TweenValue to, double length)
    : Timeline(owner, length), to(to), channel(std::move(channel)) {
    ease = Ease::OutQuad;
}

void ValueTimeline::StartFrom(TweenValue start) {
    from = start;
    channel.set(start);
}

void ValueTimeline::SwapEnds() {
    const TweenValue now = channel.get();
    // The new end is absolute, so `relative` must go, or `Begin` would add the start to it. At 5
    // with a relative 3, the value jumps to 8 and returns to 5.
    StartFrom(std::exchange(relative, false) ? now + to : to);
    to = now;
}

void ValueTimeline::Release() {
    Timeline::Release();
    channel = {};
}

void ValueTimeline::Begin() {
    if (!from) from = channel.get();
    if (relative) {
        to += *from;
    } else if (shortestWay) {
        // Whole turns are taken off until at most half a turn is left: from 350 to 10 becomes 350
        // to 370.
        to.x -= 360 * std::round((to.x - from->x) / 360);
    }
}

TweenValue ValueTimeline::At(float progress) const {
    const TweenValue straight = progress == 1 ? to : Lerp(*from, to, progress);
    return detour ? straight + detour(progress) : straight;
}

void ValueTimeline::Show(double progress, int loop, bool) {
    TweenValue value = At(static_cast<float>(progress));
    // Each finished loop shifts the value by the whole way: from 0 to 10, halfway through loop 2,
    // it is 25.
    if (loopType == LoopType::Incremental) value += (to - *from) * static_cast<float>(loop);
    channel.set(value);
}

// The base is built before the members, so `LastPoint` reads the points before they are moved
// away.
PathTimeline::PathTimeline(const Tracked* owner, TweenChannel channel, std::vector<Vec2> points, PathType type,
                           double length)
    : ValueTimeline(owner, std::move(channel), LastPoint(points), length), points(std::move(points)), type(type) {}

void PathTimeline::Begin() {
    ValueTimeline::Begin();
    const Vec2 start(*from);
    if (relative) {
        for (Vec2& point : points) point += start;
    }
    // Leaves at least two points, which `Spline` and `At` need, even when the only one given is
    // the start itself.
    if (points.size() == 1 || points.front() != start) points.insert(points.begin(), start);
    if (type == PathType::CatmullRom) points = Spline(points);
    distances = {0};
    for (std::size_t i = 1; i < points.size(); ++i) {
        distances.push_back(distances.back() + glm::distance(points[i - 1], points[i]));
    }
}

TweenValue PathTimeline::At(float progress) const {
    if (progress == 1) return to;
    // An overshoot runs on along the first or the last piece.
    const float distance = progress * distances.back();
    // The search leaves out both ends, so `next` always has a piece before it. With distances 0,
    // 10 and 30, progress 0.5 is 15: the second piece, a quarter along.
    const auto next = std::upper_bound(distances.begin() + 1, distances.end() - 1, distance) - distances.begin();
    const float span = distances[next] - distances[next - 1];
    return {Lerp(points[next - 1], points[next], span > 0 ? (distance - distances[next - 1]) / span : 0), 0, 0};
}

}  // namespace glimmer::inline platform
