/*
 * Takes the boosters from their landing or flight to their explosion and the start of the turn.
 * The thrown bomb settles in a cell and explodes at once, while the other landing boosters only
 * land and start the turn. The fire ball flies as a trigger and blasts what it crosses, until a
 * stopping kind or its height limit makes it explode, which starts the turn.
 */
#include "gameplay/kinds/booster_balls.h"

#include <algorithm>

#include "gameplay/balls/default_handlers.h"
#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/kinds/bombs.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace glimmer::gameplay {
namespace {

using enum BallColor;

constexpr BallColor StopsFireBall[] = {centerball, Cage, Chameleon, Resin};

}  // namespace

void OnCollisionThrownBombBallForCatapult::OnCollision(const Contact& contact) {
    BallBase* struck = StruckBall(contact);
    if (!struck) return;
    BallBase& bomb = Ball();
    LandOn(*struck, false);
    // With no free cell it falls, and the shot is a miss.
    if (!BallManager::Instance->SetBallOnGrid(bomb, *struck)) return bomb.StartItsTurn();

    // Naming the struck ball as the trigger lets the fuse see what the bomb landed on. On resin it
    // spares its rings, and no score is added.
    BallExplosionData data{.TriggeredFromBall = struck};
    if (const auto* fuse = Object().Get<OnExplodeBombBallForCatapult>()) {
        data.shouldAddScore = fuse->ReachesItsRings(data);
    }
    bomb.ExplodeBall(data);
}

void OnCollisionExplodeItself::OnCollision(const Contact& contact) {
    BallBase* struck = StruckBall(contact);
    if (!struck) return;
    LandOn(*struck, true);
    Ball().StartItsTurn();
}

OnExplodeColorBall::OnExplodeColorBall(int radius)
    : radius(radius), ExplosionParticleTemplate(Effects::Rainbow(radius)) {}

void OnExplodeColorBall::Explode(const BallExplosionData& data) {
    Mark();
    FollowWithCamera();
    AudioManager::PlaySound(GameAudioNames::ColorBallExplosion);
    AudioManager::PlaySound(GameAudioNames::BombExplosion);
    if (ExplosionParticleTemplate) ShowEffect(ExplosionParticleTemplate, Ball().Position());

    // A smothered ball still leaves its cell and counts for the combo, but it hits no rings and
    // scores nothing.
    const bool isSmothered = IsTriggeredBy(data, explodeJustSelfIfTriggeredFromBalls);
    if (!isSmothered) BlastRings(Ball(), radius, {centerball, Chameleon, Resin});
    QueueCell();
    MarkDestroyed();
    MarkCombo(data);
    if (data.shouldAddScore && !isSmothered) AddScore();
    Deactivate();
}

void OnThrownFireBall::OnThrown() {
    Ball().Collider->SetTrigger(true);
    StartRoutine(BurnOutAtReach());
}

Routine OnThrownFireBall::BurnOutAtReach() {
    // The limit is read again each frame, as the field may change. With a limit of 8 and an offset
    // of 0.5, the ball burns out once it is above 7.5.
    while (Ball().Position().y <=
           BallManager::Instance->GetReachableYPositionForFireBall(maxReachableIndex) - checkYPositionOffset) {
        co_await WaitFor::EndOfFrame();
    }
    Ball().ExplodeBall({.shouldAddScore = false, .shouldIncreaseCombo = false});
}

void OnTouchedTriggerFireBall::On2DTrigger(Collider& other) {
    BallBase* ball = BallOf(other);
    // One step of its flight can reach balls behind the one that stopped it.
    if (!ball || !Ball().IsInFlight()) return;
    if (std::ranges::count(StopsFireBall, ball->Color) > 0) {
        // Stopped by the first ball it meets, the shot doesn't raise the combo. After one blasted
        // ball or more, it does.
        Ball().ExplodeBall({.shouldAddScore = false, .shouldIncreaseCombo = explodedBallCount > 0});
        return;
    }
    ball->ExplodeBall(BlastFrom(Ball()));
    ++explodedBallCount;
}

void OnTriggerBounceOffWalls::On2DTrigger(Collider& other) {
    if (other.Layer() != Layers::Border) return;
    const Vec2 velocity = Ball().Rigidbody->Velocity();
    // The new direction comes from the side of the field, not from the old speed: at x = 3 the
    // ball goes left, at x = -3 right. A second trigger at the same wall can't send it back
    // outwards. This relies on the field being centred on x = 0.
    Ball().Rigidbody->SetVelocity({std::copysign(velocity.x, -Ball().Position().x), velocity.y});
}

void OnExplodeFireBall::Explode(const BallExplosionData& data) {
    Ball().isExploding = true;
    Hide();
    MarkCombo(data);
    if (data.shouldAddScore) AddScore();
    ShowBurst();
    Ball().StartItsTurn();
    // Comes last because the steps above still use the ball. It never took a cell, so none is
    // queued.
    Object().Destroy();
}

}  // namespace glimmer::gameplay
