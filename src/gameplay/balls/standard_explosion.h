#pragma once

#include "gameplay/balls/ball_handlers.h"

namespace glimmer::gameplay {

/// The ball swells, vanishes in a burst and scores.
class OnExplodeNormalBall : public BallOnExplodeBase {
public:
    float ExplodeAnimFinalSize = 1.3f;
    float ExplodeAnimDuration = 0.07f;
    /// Between vanishing and the burst.
    float ExplodeAnimToParticleWaitTime = 0;

    void Explode(const BallExplosionData& data) override { StartRoutine(PlayExplosion(data)); }

protected:
    /// Starts to scale the picture, which takes `ExplodeAnimDuration`.
    void Swell();

    bool showsBurst = true;
    bool reportsToSideBoosters = true;

private:
    Routine PlayExplosion(BallExplosionData data);
};

/// Without a burst, and unseen by the side boosters.
class OnExplodeResin : public OnExplodeNormalBall {
public:
    OnExplodeResin() { showsBurst = reportsToSideBoosters = false; }
};

class OnExplodeEatBall : public OnExplodeNormalBall {
public:
    void Explode(const BallExplosionData& data) override;
};

/// Shatters into an effect of its own, and always scores.
class OnExplodeDefaultWithParticle : public OnExplodeNormalBall {
public:
    explicit OnExplodeDefaultWithParticle(Template particle) : ExplosionParticle(std::move(particle)) {
        ExplodeAnimToParticleWaitTime = ExplodeAnimDuration;
    }

    Template ExplosionParticle;

    void Explode(const BallExplosionData& data) override { StartRoutine(Shatter(data)); }

private:
    Routine Shatter(BallExplosionData data);
};

}  // namespace glimmer::gameplay
