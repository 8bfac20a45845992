#pragma once

#include <vector>

#include "tools/bot/sight.h"

namespace glimmer::bot {

struct Landing {
    /// `Spot::None` for a shot that misses, leaves the screen or bounces too often to follow.
    int spot = Spot::None;
    int bounces = 0;
};

/// Follows shots by eye: it knows only the sight, and asks nothing of the game's physics.
class Flights {
public:
    explicit Flights(const Sight& sight);

    /// 0 is straight up, positive to the right.
    Landing Follow(float degrees) const;

private:
    struct Ray {
        Vec2 from, direction;
    };

    /// The ray as the field would meet it if the field stood still, `travelled` into the flight.
    Ray AgainstSpin(const Ray& ray, float travelled) const;
    /// The first ball within `distance`, which it shortens to the hit.
    const Spot* FirstBall(const Ray& ray, float& distance) const;
    int RestBeside(const Spot& ball, Vec2 point) const;
    int RestInTopRow(Vec2 point) const;

    const Sight& sight;
    /// The balls that aren't walled in.
    std::vector<const Spot*> exposed;
};

}  // namespace glimmer::bot
