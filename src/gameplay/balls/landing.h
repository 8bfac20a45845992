#pragma once

#include "gameplay/balls/ball_handlers.h"

// The ways in which a shot ends. The launcher adds these to a ball as it throws it.
namespace glimmer::gameplay {

/// The base of the handlers by which a shot lands on a field ball.
class ThrownBallLanding : public BallCollisionBase {
public:
    void FixedUpdate() override;

protected:
    /// The field ball of this contact. Null if it is something else, or if the shot has landed already.
    BallBase* StruckBall(const Contact& contact) const;
    /// Fills in the turn's record, stops the shot and retires its contact handlers. It does not start the turn.
    void LandOn(BallBase& collidedBall, bool explodeOnContact);

private:
    /// By the time a contact is reported, the body has bounced.
    Vec2 velocityBeforeCollision;
};

class OnCollisionThrownNormalBall : public ThrownBallLanding {
public:
    static inline Event<> OnThrownNormalBallBouncedFromWall;
    static inline Event<> OnThrownNormalBallTouchedToAnotherBall;

    void OnCollision(const Contact& contact) override;
};

/// The shot comes to rest in the top row and becomes an anchor.
class OnCollisionThrowTopBorder : public BallCollisionBase {
public:
    void OnCollision(const Contact& contact) override;
};

/// A booster ball comes to rest in the top row and explodes there.
class OnCollisionThrownSpecialBallTopBorder : public BallCollisionBase {
public:
    static inline Event<> OnThrownNormalBallTouchedToTop;

    void OnCollision(const Contact& contact) override;
};

/// The shot has gone all the way round a round field and leaves at the bottom.
class OnTriggerThrownBallRoundedBottomBorder : public BallTriggerBase {
public:
    void On2DTrigger(Collider& other) override;
};

}  // namespace glimmer::gameplay
