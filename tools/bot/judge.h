#pragma once

#include <vector>

#include "tools/bot/sight.h"

namespace glimmer::bot {

/// Says what a landing is worth, in plain balls removed. It knows the kinds of ball as a player does: roughly.
class Judge {
public:
    explicit Judge(const Sight& sight);

    /// `spot` may be `Spot::None`.
    float Worth(gameplay::BallColor shot, int spot) const;

private:
    /// One flag for each spot.
    using Marks = std::vector<char>;

    bool IsGoal(const Spot& spot) const;
    bool HasBall(int place) const { return place != Spot::None && sight.spots[place].HasBall(); }
    /// The balls that join a shot of that colour at `spot`.
    std::vector<int> Group(gameplay::BallColor color, int spot) const;
    void Blast(int center, float cells, Marks& gone) const;
    /// Marks what goes off when the ball at `place` is touched.
    void SetOff(int place, Marks& gone) const;
    float WorthOfRemoving(const Marks& gone, int shotLeftAt) const;
    float WorthOfStaying(gameplay::BallColor shot, int spot) const;

    const Sight& sight;
    /// Of removing each spot's ball: more, the nearer it is to a goal.
    std::vector<float> prizes;
};

}  // namespace glimmer::bot
