#pragma once

#include "economy/gifts/gift_type.h"

namespace glimmer::shooting {

using economy::BoostType;

/// The levels on which the booster bar's buttons open, each with its tutorial. The tutorial may move them.
struct BoosterUnlocks {
    static inline int ColorBall = 12, FireBall = 16;

    /// The five extra balls come with the fire ball.
    static int LevelOf(BoostType type) { return type == BoostType::ColorBallBoost ? ColorBall : FireBall; }
};

}  // namespace glimmer::shooting
