/*
 * Passes contacts, explosions and throws on to the ball's handlers as events, and keeps track of
 * the turn that a thrown ball owes. `NotifyOnThrown` opens that debt and starts a watch on the
 * flight. The first `StartItsTurn` settles it, and for a miss the watch makes that call itself.
 */
#include "gameplay/balls/ball_base.h"

#include "gameplay/balls/ball_handlers.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/time.h"

namespace glimmer::gameplay {
namespace {

/// A shot can be caught for good between mushrooms and a wall.
constexpr double LongestFlight = 6;
/// Leaves the bottom trigger of a round field the first word.
constexpr float MissMargin = 0.5f;

}  // namespace

void BallBase::OnCreate() {
    if (!Collider) return;
    Collider->Collided.Subscribe(this, [this](const Contact& contact) { OnCollision.Raise(contact); });
    Collider->TriggerEntered.Subscribe(this, [this](platform::Collider& other) { On2DTrigger.Raise(other); });
}

void BallBase::OnDestroy() {
    // However a ball ends, it leaves no cell blocked.
    if (BallManager::Instance) BallManager::Instance->RemoveBall(*this);
    OnObjectDestroy.Raise();
}

void BallBase::ExplodeBall(const BallExplosionData& data) {
    if (OnExplodePermission.Ask(data).value_or(false)) OnExplode.Raise(data);
}

BallColor BallBase::GetReducedColor() {
    lastCachedBallColor = OnGetReducedColor.Ask().value_or(lastCachedBallColor);
    return lastCachedBallColor;
}

void BallBase::NotifyOnThrown() {
    // Set before the watch starts, since its loop ends as soon as this is false.
    owesTurn = true;
    GameLooperManager::Instance->NoteThrow(*this);
    StartRoutine(WatchForMiss());
    OnThrown.Raise();
}

void BallBase::StartItsTurn() {
    // The flag is cleared before the loop starts, so a second call, even from within it, does
    // nothing.
    if (std::exchange(owesTurn, false)) GameLooperManager::Instance->StartMainGameLoop();
}

void BallBase::Halt() {
    Rigidbody->Configure({.type = BodyType::Kinematic});
    Rigidbody->Halt();
}

void BallBase::RetireContactHandlers() {
    for (BallHandler* handler : Object().GetAll<BallCollisionBase>()) handler->Retire();
    for (BallHandler* handler : Object().GetAll<BallTriggerBase>()) handler->Retire();
}

Routine BallBase::WatchForMiss() {
    const double deadline = Time::Scaled() + LongestFlight;
    // With a miss line at -4, the ball has to sink to -4.5 before the watch steps in.
    const float lowest = FieldLayout::MissLine() - MissMargin;
    while (owesTurn && Position().y > lowest && Time::Scaled() < deadline) co_await WaitFor::NextFrame();
    if (!owesTurn || isOnGamefield) co_return;

    // The handlers go first, so that no late contact can land a ball already counted as a miss.
    RetireContactHandlers();
    StartItsTurn();
    DropBall();
}

}  // namespace glimmer::gameplay
