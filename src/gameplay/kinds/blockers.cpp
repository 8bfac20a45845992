/*
 * Decides what the balls in the player's way do when they are hit, touched or bumped, or when a
 * turn ticks. Wood passes through two stages within one ball object, while a black hole explodes
 * the shot and stays. The ghost's walk is a coroutine that looks for its path one step a frame,
 * then changes its cell in the grid once, and only then glides along the path.
 */
#include "gameplay/kinds/blockers.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/balls/ball_templates.h"
#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/turn/interaction_lock.h"
#include "platform/animation/tween.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/time.h"

namespace glimmer::gameplay {
namespace {

constexpr int CrackSplinters = 6, BreakSplinters = 15;
constexpr double SwallowSeconds = 0.5;

constexpr Vec2 Wobble{0.1f, 0};
constexpr float WobbleSeconds = 0.1f;
constexpr int WobblesPerSecond = 30;

}  // namespace

void OnExplodeWoodBall::Explode(const BallExplosionData& data) {
    Mark();
    FollowWithCamera();
    MarkCombo(data);
    // Comes before `Crack`, which replaces the ball's `Score` with that of `wood2`.
    AddScore();
    if (data.shouldBypassBallLayers || Ball().Color == BallColor::wood2) {
        Break();
    } else if (Ball().Color == BallColor::wood) {
        Crack();
    }
}

void OnExplodeWoodBall::Crack() {
    BallBase& ball = Ball();
    AudioManager::PlaySound(GameAudioNames::ChangeWood);
    ball.Color = BallColor::wood2;
    ball.BallSR->sprite = BallManager::GetBallSpriteByColor(ball.Color);
    ball.Score = GetBallTemplateByColor(ball.Color)->score;
    // The cracked ball keeps its cell and must be able to take the next hit.
    ball.isExploding = false;
    ball.canExplode = true;
    ShowEffect(Effects::Splinters(CrackSplinters), ball.Position());
}

void OnExplodeWoodBall::Break() {
    AudioManager::PlaySound(GameAudioNames::WoodBreak);
    QueueCell();
    MarkDestroyed();
    ShowEffect(Effects::Splinters(BreakSplinters), Ball().Position());
    Deactivate();
}

void OnTouchBlackHole::OnGotTouched(BallBase& toucherBall, BallBase* touchedBall) {
    if (touchedBall != &Ball()) return;
    AudioManager::PlaySound(GameAudioNames::BlackHole);
    // The shot is lost without points or combo, and the hole itself is left as it was.
    toucherBall.ExplodeBall({.shouldAddScore = false, .shouldIncreaseCombo = false});
    ShowEffect(Effects::Swallow(), Ball().Position(), SwallowSeconds);
}

void OnCollisionMushroom::OnCollision(const Contact&) {
    AudioManager::PlaySound(GameAudioNames::WoodReflect);
    SceneObject& picture = Ball().BallSR->Object();
    // Rewinding must come before killing. A punch killed halfway would leave the picture off its
    // place, and the next one would start from there.
    Tween::RewindAll(picture);
    Tween::KillAll(picture);
    Tween::PunchPosition(picture, Wobble, WobbleSeconds, WobblesPerSecond);
}

void OnCollisionResinBall::OnCollision(const Contact&) {
    AudioManager::PlaySound(GameAudioNames::BallResinHit);
}

void OnExplodeDropBall::Explode(const BallExplosionData& data) {
    Mark();
    MarkDestroyed();
    FollowWithCamera();
    MarkCombo(data);
    // The cell isn't queued and the ball isn't hidden here, since it must stay visible while it
    // falls.
    Ball().DropBall();
}

std::optional<Cell> OnGameTickGhost::CanMoveWithinAllowedMovements(Cell cell) const {
    const BallManager& grid = *BallManager::Instance;
    for (const MoveType direction : AllowedMovements) {
        const Cell next = GetIndexInDirection(cell, direction);
        if (grid.IsIndexInBorders(next) && !grid.CheckIfBallAtIndexExists(next)) return next;
    }
    return std::nullopt;
}

Routine OnGameTickGhost::Walk() {
    // Held in the coroutine's frame, so the lock lasts through the search and the glide, and each
    // `co_return` releases it.
    const InteractionLock lock;
    std::vector<Cell> path;
    // The ghost stays in its old cell during the search, and each step starts from the last cell
    // found. Directions that led back to a free cell would keep this loop running for ever.
    while (const auto next = CanMoveWithinAllowedMovements(path.empty() ? Ball().Index : path.back())) {
        path.push_back(*next);
        co_await WaitFor::NextFrame();
    }
    // A blast may have caught it meanwhile, and its cell is then queued for removal.
    if (path.empty() || !Ball().IsUsable()) co_return;

    BallManager::Instance->RemoveBall(Ball());
    // If the grid refuses the last cell, the glide is skipped.
    if (!BallManager::Instance->AddNewBall(Ball(), path.back())) co_return;
    for (const Cell cell : path) {
        const Vec2 target = BallManager::Instance->GetFieldLocalPositionFromIndex(cell);
        // The exact comparison can end because `MoveTowards` stops on the target instead of
        // passing it. At speed 6 and 60 frames a second, a step is 0.1 units.
        while (Object().LocalPosition() != target) {
            Object().SetLocalPosition(MoveTowards(Object().LocalPosition(), target, MoveSpeed * Time::Delta()));
            co_await WaitFor::NextFrame();
        }
    }
}

}  // namespace glimmer::gameplay
