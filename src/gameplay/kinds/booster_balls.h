#pragma once

#include "gameplay/balls/landing.h"
#include "gameplay/kinds/blast.h"

// The balls that a booster puts into the launcher. The launcher adds the `OnCollision...` handlers as it throws them.
namespace glimmer::gameplay {

/// The bomb takes its cell and goes off at once.
class OnCollisionThrownBombBallForCatapult : public ThrownBallLanding {
public:
    void OnCollision(const Contact& contact) override;
};

/// The shot stops at the first ball, even a mushroom, and its turn explodes it there.
class OnCollisionExplodeItself : public ThrownBallLanding {
public:
    void OnCollision(const Contact& contact) override;
};

class OnCollisionThrownColorBall : public OnCollisionExplodeItself {};

/// Among ghosts a booster lands like a plain ball. This sets it off later in that turn, so that it isn't wasted.
class OnGameTickExplodeLandedBooster : public BallGameTickBase {
public:
    void BallGameTick() override { Ball().ExplodeBall(); }
};

/// Clears rings of cells, whatever their colours.
class OnExplodeColorBall : public BallOnExplodeBase {
public:
    explicit OnExplodeColorBall(int radius);

    int radius;
    /// May be empty.
    Template ExplosionParticleTemplate;
    /// Landing on one of these smothers it.
    BallColors explodeJustSelfIfTriggeredFromBalls{BallColor::Resin};

    void Explode(const BallExplosionData& data) override;
};

/// Lets the fire ball pass through balls, and burns it out when it has come far enough.
class OnThrownFireBall : public BallOnThrownBase {
public:
    /// Rows above the lowest ball.
    int maxReachableIndex = 11;
    float checkYPositionOffset = 0.5f;

    void OnThrown() override;

private:
    Routine BurnOutAtReach();
};

/// Blasts each ball that the fire ball flies through.
class OnTouchedTriggerFireBall : public BallTriggerBase {
public:
    void On2DTrigger(Collider& other) override;

private:
    int explodedBallCount = 0;
};

/// What passes through balls would pass through the walls as well.
class OnTriggerBounceOffWalls : public BallTriggerBase {
public:
    void On2DTrigger(Collider& other) override;
};

/// The fire ball never lands, so its end starts the turn.
class OnExplodeFireBall : public BallOnExplodeBase {
public:
    void Explode(const BallExplosionData& data) override;
};

}  // namespace glimmer::gameplay
