#pragma once

#include "tools/levels/design/layout.h"
#include "tools/levels/design/level.h"

namespace glimmer::levels {

/// A generated field in the making. The steps come in the order in which they are declared.
struct Canvas {
    Layout layout;
    std::vector<BallColor> palette;
    RandomStream& chance;
    Field field;

    /// Gives each tone a colour, and breaks up clusters of more than `largestCluster` balls.
    void Paint(int largestCluster);
    void PlaceGoals(ModeGame mode);
    /// Adds that many kinds of special ball.
    void Furnish(int kinds);

    bool IsRound() const { return layout.folds > 0; }
    bool IsPlain(Spot spot) const { return gameplay::PlainBalls.Contains(field.At(spot)); }
    /// One of the plain balls that pass `suits`, with no special ball beside it, and a jewel if there is one.
    std::optional<Spot> FindSite(const std::function<bool(Spot)>& suits);
};

}  // namespace glimmer::levels
