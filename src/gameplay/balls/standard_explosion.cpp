/*
 * Explodes a ball over time, in a coroutine that `Explode` starts without waiting for its end. A
 * run first marks the ball and queues its cell, then lets the picture swell, and after a wait
 * hides it and finishes the ball off. The `InteractionLock` is a local of the coroutine, so it is
 * held across the waits until the last step is done.
 */
#include "gameplay/balls/standard_explosion.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/grid/field_layers.h"
#include "gameplay/turn/interaction_lock.h"
#include "platform/animation/tween.h"
#include "platform/graphics/sprite_renderer.h"

namespace glimmer::gameplay {
namespace {

constexpr double ParticleLifetime = 2;

}  // namespace

void OnExplodeNormalBall::Swell() {
    Ball().BallSR->sortingOrder += DrawOrder::PoppingBall;
    Tween::Scale(Ball().BallSR->Object(), ExplodeAnimFinalSize, ExplodeAnimDuration);
}

Routine OnExplodeNormalBall::PlayExplosion(BallExplosionData data) {
    const InteractionLock lock;
    Mark();
    QueueCell();
    FollowWithCamera();
    Swell();
    co_await WaitFor::Seconds(ExplodeAnimDuration);
    Hide();
    if (ExplodeAnimToParticleWaitTime > 0) co_await WaitFor::Seconds(ExplodeAnimToParticleWaitTime);

    if (showsBurst) ShowBurst();
    MarkDestroyed();
    MarkCombo(data);
    if (data.shouldAddScore) AddScore();
    if (reportsToSideBoosters) ReportToSideBoosters();
    Deactivate();
}

void OnExplodeEatBall::Explode(const BallExplosionData& data) {
    AudioManager::PlaySound(GameAudioNames::BallExplosion4);
    OnExplodeNormalBall::Explode(data);
}

// `data` is taken by value because the routine goes on after `Explode` has returned, when the
// caller's reference may be gone. The wait equals the swell time of 0.07 s unless a field is
// changed after construction.
Routine OnExplodeDefaultWithParticle::Shatter(BallExplosionData data) {
    const InteractionLock lock;
    Mark();
    FollowWithCamera();
    AudioManager::PlaySound(GameAudioNames::IceBallExplosion);
    QueueCell();
    Swell();
    co_await WaitFor::Seconds(ExplodeAnimToParticleWaitTime);

    Hide();
    SceneObject::Instantiate(ExplosionParticle, Ball().Position()).DestroyAfter(ParticleLifetime);
    Finish(data);
}

}  // namespace glimmer::gameplay
