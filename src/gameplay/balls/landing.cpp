/*
 * Ends a shot's flight when it hits a ball, the top border or the rounded bottom border. Each path
 * records or marks what happened, stops the shot and then starts its turn. The turn starts last,
 * so that it finds the loop data and the ball's state in place.
 */
#include "gameplay/balls/landing.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics.h"

namespace glimmer::gameplay {
namespace {

void EndFlight(BallBase& shot) {
    shot.Halt();
    shot.RetireContactHandlers();
}

/// False if the cell was taken, and the shot falls.
bool LandInTopRow(BallBase& shot, bool explodeOnContact) {
    // The shot is halted before its position is turned into a cell.
    BallManager& grid = *BallManager::Instance;
    GameLooperManager::Instance->SetCurrentLoopData(&shot, nullptr, {}, explodeOnContact);
    EndFlight(shot);
    return grid.SetBallOnGrid(shot, grid.GetIndexOnGridByPosition(shot.Position()));
}

}  // namespace

void ThrownBallLanding::FixedUpdate() {
    // Kept from each physics step because a collision has already changed the velocity when its
    // callback runs.
    velocityBeforeCollision = Ball().Rigidbody->Velocity();
}

BallBase* ThrownBallLanding::StruckBall(const Contact& contact) const {
    // Null once the shot is on the field, so later contacts can't land it again.
    return Ball().isOnGamefield ? nullptr : BallOf(contact.other);
}

void ThrownBallLanding::LandOn(BallBase& collidedBall, bool explodeOnContact) {
    GameLooperManager::Instance->SetCurrentLoopData(&Ball(), &collidedBall, velocityBeforeCollision, explodeOnContact);
    EndFlight(Ball());
}

void OnCollisionThrownNormalBall::OnCollision(const Contact& contact) {
    if (!Ball().isOnGamefield && contact.other.Layer() == Layers::Border) OnThrownNormalBallBouncedFromWall.Raise();
    BallBase* struck = StruckBall(contact);
    // A shot that meets a mushroom does not land and flies on.
    if (!struck || MushroomObstacles.Contains(struck->Color)) return;

    LandOn(*struck, false);
    AudioManager::PlaySound(GameAudioNames::BallCollisionSound);
    OnThrownNormalBallTouchedToAnotherBall.Raise();
    Ball().StartItsTurn();
}

void OnCollisionThrowTopBorder::OnCollision(const Contact& contact) {
    if (contact.other.Layer() != Layers::TopBorder) return;
    // Only a shot that got its cell is checked for matches; the turn starts either way.
    if (LandInTopRow(Ball(), false)) BallManager::Instance->AddBallToCheckConnectionFromBalls(Ball(), Ball().Index);
    Ball().StartItsTurn();
}

void OnCollisionThrownSpecialBallTopBorder::OnCollision(const Contact& contact) {
    if (contact.other.Layer() != Layers::TopBorder) return;
    LandInTopRow(Ball(), true);
    OnThrownNormalBallTouchedToTop.Raise();
    Ball().StartItsTurn();
}

void OnTriggerThrownBallRoundedBottomBorder::On2DTrigger(Collider& other) {
    if (other.Layer() != Layers::RoundedLevelBottomBorder) return;
    BallBase& shot = Ball();
    EndFlight(shot);
    // Marked as exploding so that an unforced explosion is refused while the turn runs.
    shot.isExploding = true;
    shot.canExplode = false;
    shot.BallSR->SetEnabled(false);
    ScoreManager::Instance->ChangeScore(shot.Score, shot.Position(), false);
    shot.StartItsTurn();
    Object().Destroy();
}

}  // namespace glimmer::gameplay
