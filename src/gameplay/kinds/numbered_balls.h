#pragma once

#include "gameplay/balls/ball_handlers.h"

namespace glimmer::gameplay {

/// Explodes with the shot that lands beside it. Landing on a ball that scores nothing doesn't count for the combo.
class OnTouchedNumberedBalls : public BallOnTouchEnterBase {
public:
    void OnGotTouched(BallBase& toucherBall, BallBase* touchedBall) override;
};

/// Adds moves, or with a negative number takes them.
class OnExplodeNumberedBalls : public BallOnExplodeBase {
public:
    explicit OnExplodeNumberedBalls(int moves) : ToBeAddedNumber(moves) {}

    int ToBeAddedNumber;
    float ExplodeAnimFinalSize = 1.2f;
    float ExplodeAnimDuration = 0.2f;
    /// From the start of the swelling to the burst.
    float ExplodeAnimToParticleWaitTime = 0.1f;

    void Explode(const BallExplosionData& data) override { StartRoutine(PlayExplosion(data)); }

private:
    Routine PlayExplosion(BallExplosionData data);
};

}  // namespace glimmer::gameplay
