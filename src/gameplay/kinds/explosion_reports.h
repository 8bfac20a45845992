#pragma once

#include "gameplay/balls/ball_handlers.h"

// Who else learns that a ball has exploded.
namespace glimmer::gameplay {

/// Pays the ball's colours into the side boosters. The ball's explode handler calls it.
class OnExplodeSideBoosterTrigger : public BallHandler {
public:
    /// Answered by the side boosters; without an answer nothing is reported.
    static inline Question<bool, BallColor> CanSideBoosterIncrease;
    static inline Event<BallBase&, BallColor> OnExplodeBallCompleted;

    void Execute();
};

/// Reports the ball's colour, which a daily event that collects it counts on a level not yet won.
class OnExplodeNormalBallCheckDailyEvent : public BallOnExplodeBase {
public:
    /// The colour, and where the ball was.
    static inline Event<BallColor, Vec2> OnNormalBallExplode;

    void Explode(const BallExplosionData& data) override;
};

/// Touches the clouds around the ball.
class OnExplodeNormalBallTriggerNeabyClouds : public BallOnExplodeBase {
public:
    void Explode(const BallExplosionData& data) override;
};

}  // namespace glimmer::gameplay
