#pragma once

#include "gameplay/balls/ball_handlers.h"

// The balls that clear a line of the field.
namespace glimmer::inline platform {
class Animator;
}

namespace glimmer::gameplay {

/// The first shot that lands beside the ball sets it off, and goes with it.
class OnTouchedRocketBall : public BallOnTouchEnterBase {
public:
    void OnGotTouched(BallBase& toucherBall, BallBase*) override;
};

class OnTouchedLightBall : public OnTouchedRocketBall {};

/// Shoots an arrow through the cells in one direction.
class OnExplodeRocketBall : public BallOnExplodeBase {
public:
    explicit OnExplodeRocketBall(MoveType direction);

    MoveType RocketDirection;
    int RocketDistance = 10;
    /// Seconds from one cell to the next.
    float RocketTriggerOtherBallCooldown = 0.05f;
    /// Flies to its own right.
    Template RocketTemplate;

    static float GetRotationForRocketDirection(MoveType direction);
    void Explode(const BallExplosionData& data) override { StartRoutine(Fire(data)); }

private:
    Routine Fire(BallExplosionData data);
};

/// Clears its row at a stroke.
class OnExplodeLightBall : public BallOnExplodeBase {
public:
    int DestroyDistance = 11;

    void Explode(const BallExplosionData& data) override;
};

/// Grows a vine, which clears the cells straight above.
class OnExplodeIvyBall : public BallOnExplodeBase {
public:
    /// Has the triggers "OnHitLeft" and "OnHitRight", and an `IvyAnimatorListener` on its object.
    Ref<Animator> animator;
    int honeyEffectDistance = 5;

    std::vector<Cell> GetToBeExplodedBallIndices() const;
    void DestroyOthers();
    void Explode(const BallExplosionData& data) override;

private:
    Routine Grow(BallExplosionData data);
};

/// Tells the ivy above it when the vine has reached its height.
class IvyAnimatorListener : public Component {
public:
    static constexpr const char* EventName = "IvyExplodeAnim";

    void OnCreate() override;
    void IvyExplodeAnim() { Object().GetInParents<OnExplodeIvyBall>()->DestroyOthers(); }
};

}  // namespace glimmer::gameplay
