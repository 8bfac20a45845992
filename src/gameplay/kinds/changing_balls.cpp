/*
 * Changes balls in place, mostly through the ball manager. Clouds and random balls draw one of the
 * colours present in the game, a two-colour ball steps through its own list, and an eat ball only
 * flips whether it can explode.
 */
#include "gameplay/kinds/changing_balls.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/ball_manager.h"
#include "platform/animation/animator.h"
#include "platform/graphics/sprite_renderer.h"

namespace glimmer::gameplay {

void OnTouchedCloudBall::OnGotTouched(BallBase&, BallBase*) {
    BallManager& grid = *BallManager::Instance;
    FollowWithCamera();
    ShowEffect(Effects::CloudPuff(), Ball().Position()).SetParent(&grid.GetBallParent());
    grid.ChangeBallWithGivenType(BallManager::GetRandomColorFromPresentInGameColors(), Ball(), true);
    AddScore();
}

void OnExplodeCloudBall::Explode(const BallExplosionData& data) {
    // A plain hit ends here, before anything is marked, so the cloud stays as it was.
    if (!data.shouldBypassBallLayers) return;
    QueueCell();
    MarkDestroyed();
    MarkCombo(data);
    AddScore();
    ShowEffect(Effects::CloudPuff(), Ball().Position());
    Deactivate();
}

void OnGameTickEatBall::BallGameTick() {
    Ball().canExplode = !Ball().canExplode;
    EatBallAnimator->SetFlag("open", Ball().canExplode);
}

void OnExplodeTwoColorBall::Explode(const BallExplosionData&) {
    auto& colors = Object().Require<OnCompareTwoColorBall>();
    // With two colours, index 0 moves on to 1, and at index 1 the call does nothing. An empty list
    // also ends here.
    if (colors.CurrentColorIndex + 1 >= colors.reducedColors.size()) return;
    AudioManager::PlaySound(GameAudioNames::BallExplosion4);
    ShowBurst();
    ReportToSideBoosters();
    BallManager::Instance->ChangeBallWithGivenType(colors.reducedColors[++colors.CurrentColorIndex], Ball(), true);
}

void OnCreateRandomBall::OnBallCreated() {
    const BallColor color = BallManager::GetRandomColorFromPresentInGameColors();
    // From here on `OnCompareRandomBall` reports this colour instead of `undefined`.
    Ball().Color = color;
    BallManager::Instance->ChangeBallWithGivenTypeWithOutDestroying(color, Ball());
    Ball().BallSR->sprite = BallManager::GetBallSpriteByColor(color);
}

}  // namespace glimmer::gameplay
