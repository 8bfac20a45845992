#pragma once

#include "foundation/audio/audio_manager.h"
#include "gameplay/balls/ball_handlers.h"
#include "gameplay/kinds/blast.h"

namespace glimmer::gameplay {

/// Clears rings of cells around itself.
class OnExplodeBombBall : public BallOnExplodeBase {
public:
    OnExplodeBombBall(int radius, GameAudioNames sound);

    int radius;
    Template ExplosionParticleTemplate;
    GameAudioNames GameAudioName;
    /// Set off by one of these, it waits `delayAmount` seconds, so that a chain is seen link by link.
    BallColors ballColorsToDelayExplosion{BallColor::Bomb, BallColor::Bomb2, BallColor::Bomb3, BallColor::dynamite};
    float delayAmount = 0.2f;
    BallColors dontExplodeExceptions{BallColor::centerball, BallColor::Chameleon};

    void Explode(const BallExplosionData& data) final { StartRoutine(Detonate(data)); }

protected:
    virtual bool ReachesItsRings(const BallExplosionData&) const { return true; }
    /// The last step before the ball is hidden.
    virtual void Conclude(const BallExplosionData&) { AddScore(); }

private:
    Routine Detonate(BallExplosionData data);
};

/// The bomb that is thrown. Its turn starts when it has gone off.
class OnExplodeBombBallForCatapult : public OnExplodeBombBall {
public:
    using OnExplodeBombBall::OnExplodeBombBall;

    /// Landing on one of these smothers it.
    BallColors explodeJustSelfIfTriggeredFromBalls{BallColor::Resin};

    bool ReachesItsRings(const BallExplosionData& data) const override;

private:
    void Conclude(const BallExplosionData& data) override;
};

}  // namespace glimmer::gameplay
