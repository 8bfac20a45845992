#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/animation/timeline.h"

namespace glimmer::inline platform {

/// A number, a point or a colour; the unused places don't matter.
using TweenValue = glm::vec4;

struct TweenChannel {
    std::function<TweenValue()> get;
    std::function<void(TweenValue)> set;
};

/// Takes one value from where it is to `to`.
class ValueTimeline : public Timeline {
public:
    ValueTimeline(const Tracked* owner, TweenChannel channel, TweenValue to, double length);

    bool relative = false;
    /// For angles.
    bool shortestWay = false;
    /// By progress, added to the straight way: the arc of a jump, the swings of a punch.
    std::function<TweenValue(float)> detour;

    void StartFrom(TweenValue start);
    void SwapEnds();
    void Release() override;

protected:
    void Begin() override;
    virtual TweenValue At(float progress) const;

    std::optional<TweenValue> from;
    TweenValue to;

private:
    void Show(double progress, int loop, bool quiet) override;

    TweenChannel channel;
};

class PathTimeline final : public ValueTimeline {
public:
    /// Throws without points.
    PathTimeline(const Tracked* owner, TweenChannel channel, std::vector<Vec2> points, PathType type, double length);

private:
    void Begin() override;
    TweenValue At(float progress) const override;

    /// As given until it begins; from then on, the corners of the line that is followed.
    std::vector<Vec2> points;
    /// From the start to each point.
    std::vector<float> distances;
    PathType type;
};

}  // namespace glimmer::inline platform
