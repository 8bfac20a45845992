#pragma once

#include <vector>

#include "gameplay/balls/ball_base.h"

namespace glimmer::shooting {

/// The base for boosters that give one field ball a new colour. The game has none yet.
class BaseSwapBoost : public Component {
public:
    std::vector<gameplay::BallColor> swappableColors;
    /// Balls further down than this many rows are preferred.
    int minIndexForBottomBalls = 9;

    virtual void SwapBall();
    /// Null if no ball will do.
    gameplay::BallBase* GetTargetSwapBall() const;
    static Routine FlyToTarget(Ref<SceneObject> newBallTransform, Vec2 targetPos, float duration);

protected:
    virtual Routine PlaySwapAnimation(Ref<gameplay::BallBase> targetBall, gameplay::BallColor newBallColor) = 0;
    virtual gameplay::BallColor GetNewColor() = 0;
};

}  // namespace glimmer::shooting
