/*
 * Ties each handler base to one event of the ball on its object: enabling subscribes the virtual
 * operation, and disabling takes it off again.
 */
#include "gameplay/balls/ball_handlers.h"

#include "platform/physics/collider.h"

namespace glimmer::gameplay {

BallBase& BallHandler::Ball() const {
    // Looked up on first use and kept, as subscribing and unsubscribing both ask for it.
    if (!ball) ball = Object().Require<BallBase>();
    return *ball;
}

void BallHandler::Retire() {
    // Disabling is what unsubscribes at once; `Destroy` alone would leave the handler listening
    // until the end of the frame.
    SetEnabled(false);
    Destroy();
}

void BallCollisionBase::OnEnable() {
    // A subclass that overrides this has to call it, or its operation is never subscribed. The
    // same goes for the bases below.
    Listen(&BallCollisionBase::OnCollision);
}

void BallTriggerBase::OnEnable() {
    Listen(&BallTriggerBase::On2DTrigger);
}

void BallOnExplodePermissionBase::OnEnable() {
    Listen(&BallOnExplodePermissionBase::CheckPermission);
}

void BallOnExplodeBase::OnEnable() {
    Listen(&BallOnExplodeBase::Explode);
}

void BallAnimateBase::OnEnable() {
    Listen(&BallAnimateBase::Animate);
}

void BallCreateBase::OnEnable() {
    Listen(&BallCreateBase::OnBallCreated);
}

void BallGameTickBase::OnEnable() {
    Listen(&BallGameTickBase::BallGameTick);
}

void BallOnTouchEnterBase::OnEnable() {
    Listen(&BallOnTouchEnterBase::OnGotTouched);
}

void BallDropBase::OnEnable() {
    Listen(&BallDropBase::Drop);
}

void BallOnThrownBase::OnEnable() {
    Listen(&BallOnThrownBase::OnThrown);
}

BallBase* BallOf(const Collider& collider) {
    return collider.Object().Get<BallBase>();
}

}  // namespace glimmer::gameplay
