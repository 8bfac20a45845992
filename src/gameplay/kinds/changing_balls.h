#pragma once

#include "gameplay/balls/comparison.h"

// The balls that turn into something else during a level.
namespace glimmer::inline platform {
class Animator;
}

namespace glimmer::gameplay {

/// A touch leaves a ball of one of the field's colours in the cloud's place.
class OnTouchedCloudBall : public BallOnTouchEnterBase {
public:
    void OnGotTouched(BallBase&, BallBase*) override;
};

/// Only a blast removes a cloud.
class OnExplodeCloudBall : public BallOnExplodeBase {
public:
    void Explode(const BallExplosionData& data) override;
};

/// Opens and closes in turn. While closed it can neither match nor explode.
class OnGameTickEatBall : public BallGameTickBase {
public:
    /// Has the flag "open".
    Ref<Animator> EatBallAnimator;

    void BallGameTick() override;
};

/// Loses its shell, and stays as a plain ball of its core's colour. Needs an `OnCompareTwoColorBall`.
class OnExplodeTwoColorBall : public BallOnExplodeBase {
public:
    void Explode(const BallExplosionData&) override;
};

/// Becomes a plain ball of one of the field's colours.
class OnCreateRandomBall : public BallCreateBase {
public:
    void OnBallCreated() override;
};

/// Counts as no colour until it has drawn one, or the launcher and its own kind could draw "random".
class OnCompareRandomBall : public BallOnCompareBase {
public:
    BallColor GetReducedColor() override {
        return PlainBalls.Contains(Ball().Color) ? Ball().Color : BallColor::undefined;
    }
};

}  // namespace glimmer::gameplay
