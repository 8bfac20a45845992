/*
 * Shows the state of the level and the turn: the score canvas, the sky colour, the borders, the
 * scrolling of the field and a ripple around the landed shot. The border step also writes the side
 * borders into the grid's data. The ripple starts from LandedBall(), so the shot must be in the
 * grid before it runs.
 */
#include "gameplay/turn/view_steps.h"

#include <algorithm>

#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/launcher_links.h"
#include "gameplay/score/canvas_score_manager.h"
#include "gameplay/screen/level_backdrop.h"
#include "gameplay/turn/game_looper_manager.h"
#include "gameplay/turn/shot_steps.h"
#include "platform/animation/tween.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/sprite_renderer.h"

namespace glimmer::gameplay {
void TickActivateStarScoreCanvas::Run() {
    CanvasScoreManager::Instance->ActivateCanvas();
}

void TickSetBackgroundColor::Run() {
    if (LevelBackdrop::Instance) Camera::Main()->background = LevelBackdrop::Instance->SkyColor();
}

void TickSetTopBorderToUnderTopBar::Run() {
    BallManager& grid = *BallManager::Instance;
    SceneObject& ceiling = *grid.LevelTopBorderObj;
    ceiling.SetPosition({ceiling.Position().x, grid.Borders.LevelTopBorder.y});
    const Rect screen = View::Current().world;
    grid.Borders.LevelLeftBorder.x = screen.min.x;
    grid.Borders.LevelRightBorder.x = screen.max.x;
}

Routine TickMoveLevelUpDown::Tick() {
    // With the camera in place, the scroll starts in the same call.
    if (LauncherLinks::isCameraAway()) co_await WaitFor::Seconds(LevelMoveTime);
    BallManager::Instance->StartGamefieldMovement();
}

Routine TickWaveEffectOnBalls::Tick() {
    const LooperData& turn = GameLooperManager::Instance->GetCurrentLoopData();
    BallBase* shot = LandedBall();
    if (!shot || !turn.CollidedBall) co_return;
    // Centre and origin are copied because the rings run over several waits, during which the shot
    // may move or be gone.
    const Cell center = shot->Index;
    const Vec2 origin = shot->Position();
    Push(*shot, turn.ThrownBallVelocityNormalized, 0);

    for (int ring = 1; ring <= DistanceToEffectInGrid; ++ring) {
        for (const Cell cell : GetIndexesInDistantRadiusNormal(center, ring)) {
            BallBase* ball = BallManager::Instance->GetBallAtIndex(cell);
            if (!ball || std::ranges::count(BallsToNotEffectOnWave, ball->Color) > 0) continue;
            Push(*ball, Normalized(ball->Position() - origin), ring);
        }
        if (WaitTimeBetweenWaves >= 0) co_await WaitFor::Seconds(WaitTimeBetweenWaves);
    }
}

void TickWaveEffectOnBalls::Push(BallBase& ball, Vec2 direction, int ring) const {
    if (!ball.IsUsable()) return;
    const float share = static_cast<float>(ring) / static_cast<float>(std::max(DistanceToEffectInGrid, 1));
    // The push is given in world directions but applied in the ball's local space, so the ball's
    // own rotation is taken out first. The shot is ring 0 with share 0; with a distance of 3, ring
    // 1 has share 1/3 and ring 3 has share 1.
    const Vec2 push =
        Rotated(direction, -ball.Object().Rotation()) * MaxEffectStrength * EffectStrengthCurve.Evaluate(share);
    SceneObject& picture = ball.BallSR->Object();
    Tween::Sequence(&ball)
        .Append(Tween::LocalMove(picture, push, WaveEffectDuration).SetEase(ExpandingMoveEase))
        .Append(Tween::LocalMove(picture, {}, WaveEffectDuration).SetEase(ReturningMoveEase));
}

}  // namespace glimmer::gameplay
