#pragma once

#include "platform/physics/physics_layer.h"

namespace glimmer::gameplay {

/// The physics layers of the game scene.
struct Layers {
    /// On the field; in the launcher or in flight; on the way to the pots.
    static inline const PhysicsLayer Ball{"Ball"}, NewBall{"NewBall"}, FallingBall{"FallingBall"};
    /// The side walls; the ceiling; the trigger under a round field.
    static inline const PhysicsLayer Border{"Border"}, TopBorder{"TopBorder"},
        RoundedLevelBottomBorder{"RoundedLevelBottomBorder"};
    /// Pots and bees, which only falling balls meet.
    static inline const PhysicsLayer Props{"Props"};
};

/// Sorting orders in the `Default` layer.
struct DrawOrder {
    static constexpr int BehindField = -10, Ball = 0, LargeBall = 2, PoppingBall = 4, Ceiling = 6;
    static constexpr int PotBack = 10, FallingBall = 20, PotFront = 30;
};

}  // namespace glimmer::gameplay
