/*
 * Holds what many kinds share: leaving the field by falling or exploding, and deciding whether an
 * explosion may start.
 */
#include "gameplay/balls/default_handlers.h"

#include <algorithm>

#include "gameplay/grid/ball_manager.h"
#include "platform/animation/animator.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics.h"
#include "platform/runtime/random.h"

namespace glimmer::gameplay {
namespace {

void ComeLoose(BallBase& ball) {
    ball.Object().SetParent(nullptr);
    ball.isFalling = true;
    ball.Collider->SetLayer(Layers::FallingBall);
}

}  // namespace

void OnDropDefault::Drop() {
    BallBase& ball = Ball();
    ComeLoose(ball);
    BallManager::Instance->QueueForRemoval(ball);
    ball.BallSR->SetSorting(SortingLayer::Default, DrawOrder::FallingBall);
    ball.Collider->SetTrigger(false);
    ball.Rigidbody->Configure(
        {.gravityScale = GravityScaleToSet, .drag = DragValue, .interpolate = true, .material = DropMaterial});
    // Old speed is cleared first, so the hop depends on the impulse alone.
    ball.Rigidbody->Halt();
    ball.Rigidbody->AddImpulse({Random::Range(RandomXMovement.x, RandomXMovement.y), DropYForce});
    Retire();
}

// The static body keeps the ball in place while it explodes.
void OnDropExplode::Drop() {
    ComeLoose(Ball());
    Ball().Rigidbody->SetType(BodyType::Static);
    Ball().ExplodeBall();
}

// Force overrides canExplode, the lists and a running explosion, but never isDestroyed.
bool OnExplodePermissionDefault::CheckPermission(const BallExplosionData& data) {
    return !Ball().isDestroyed && (data.forceAnyway || (!Ball().isExploding && IsAllowed(data)));
}

// The list widens the permission here; in the excluding handler below it narrows it.
bool OnExplodePermissionBySelectedBalls::IsAllowed(const BallExplosionData& data) const {
    return Ball().canExplode || IsTriggeredBy(data, ColorsForCanExplodeExceptions);
}

bool OnExplodePermissionExcludeSelectedBalls::IsAllowed(const BallExplosionData& data) const {
    return Ball().canExplode && !IsTriggeredBy(data, ColorsForCanExplodeExceptions);
}

// False without a triggering ball, so such an explosion gains nothing from one list and loses
// nothing to the other.
bool IsTriggeredBy(const BallExplosionData& data, const std::vector<BallColor>& colors) {
    return data.TriggeredFromBall && std::ranges::find(colors, data.TriggeredFromBall->Color) != colors.end();
}

void OnCreateEatBallSetCanExplodeTrue::OnBallCreated() {
    Ball().canExplode = true;
    eatBallAnimator->SetFlag("open", true);
}

// Looks at direct neighbours only; a cut-off pair still has each other.
void TickCheckIfAnyNearbyBallPresent::BallGameTick() {
    if (BallManager::Instance->GetNearBalls(Ball().Index).empty()) Ball().ExplodeBall();
}

}  // namespace glimmer::gameplay
