#pragma once

#include "gameplay/balls/ball_handlers.h"

namespace glimmer::gameplay {

/// Clears both upper diagonals at a stroke. The side boosters use `OnExplodeSequence`, which the aim can also show.
class OnExplodeVShapeBall : public BallOnExplodeBase {
public:
    int destroyDistance = 4;

    void Explode(const BallExplosionData& data) override;
};

}  // namespace glimmer::gameplay
