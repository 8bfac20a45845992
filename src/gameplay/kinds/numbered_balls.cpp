/*
 * Explodes a numbered ball together with the shot that touches it, then changes the moves left.
 * Both balls get the same combo data, and the moves change with the burst, after a short swelling.
 */
#include "gameplay/kinds/numbered_balls.h"

#include "gameplay/effects/ball_effects.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/turn/interaction_lock.h"
#include "platform/animation/tween.h"
#include "platform/graphics/sprite_renderer.h"

namespace glimmer::gameplay {

void OnTouchedNumberedBalls::OnGotTouched(BallBase& toucherBall, BallBase* touchedBall) {
    // Without a touched ball the combo counts as usual.
    const BallExplosionData data{.shouldIncreaseCombo = !touchedBall || touchedBall->Score > 0};
    toucherBall.ExplodeBall(data);
    Ball().ExplodeBall(data);
}

Routine OnExplodeNumberedBalls::PlayExplosion(BallExplosionData data) {
    const InteractionLock lock;
    Mark();
    FollowWithCamera();
    QueueCell();
    Tween::Scale(Ball().BallSR->Object(), ExplodeAnimFinalSize, ExplodeAnimDuration);
    // With the default times the burst comes at 0.1 s, halfway through the 0.2 s swelling.
    co_await WaitFor::Seconds(ExplodeAnimToParticleWaitTime);

    ShowBurst();
    ShowEffect(Effects::MovesChange(ToBeAddedNumber), Ball().Position());
    GameplayDataManager::Instance->AddMoves(ToBeAddedNumber);
    Finish(data);
}

}  // namespace glimmer::gameplay
