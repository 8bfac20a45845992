#pragma once

#include "platform/runtime/routine.h"

namespace glimmer::inline foundation {

/// The rising run of pops for a match.
class BallExplosionSoundController {
public:
    /// Start it on any component. While one run plays, another is dropped.
    static Routine PlaySound(int ballCount);
};

}  // namespace glimmer::inline foundation
