/*
 * Runs a bomb's explosion as a coroutine, from marking the ball to hiding it. Two virtual hooks
 * let the thrown bomb spare its rings when it is smothered, and start its turn at the end.
 */
#include "gameplay/kinds/bombs.h"

#include "gameplay/balls/default_handlers.h"
#include "gameplay/effects/ball_effects.h"
#include "gameplay/turn/interaction_lock.h"

namespace glimmer::gameplay {

OnExplodeBombBall::OnExplodeBombBall(int radius, GameAudioNames sound)
    : radius(radius), ExplosionParticleTemplate(Effects::Blast(radius)), GameAudioName(sound) {}

Routine OnExplodeBombBall::Detonate(BallExplosionData data) {
    {
        // The inner scope releases the lock before `Conclude`, which may start a turn.
        const InteractionLock lock;
        Mark();
        FollowWithCamera();
        // The ball is already marked when this wait begins, and the lock is kept throughout.
        if (IsTriggeredBy(data, ballColorsToDelayExplosion)) co_await WaitFor::Seconds(delayAmount);

        AudioManager::PlaySound(GameAudioName);
        ShowEffect(ExplosionParticleTemplate, Ball().Position());
        if (ReachesItsRings(data)) BlastRings(Ball(), radius, dontExplodeExceptions);
        QueueCell();
    }
    MarkDestroyed();
    MarkCombo(data);
    Conclude(data);
    Deactivate();
}

bool OnExplodeBombBallForCatapult::ReachesItsRings(const BallExplosionData& data) const {
    return !IsTriggeredBy(data, explodeJustSelfIfTriggeredFromBalls);
}

void OnExplodeBombBallForCatapult::Conclude(const BallExplosionData& data) {
    if (data.shouldAddScore) AddScore();
    Ball().StartItsTurn();
}

}  // namespace glimmer::gameplay
