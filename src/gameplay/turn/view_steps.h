#pragma once

#include <vector>

#include "gameplay/balls/ball_color.h"
#include "gameplay/turn/tick_base.h"
#include "platform/animation/curve.h"
#include "platform/animation/ease.h"

// The steps that change only what the player sees.
namespace glimmer::gameplay {

class BallBase;

class TickActivateStarScoreCanvas : public InstantTick {
    void Run() override;
};

/// Gives what lies beyond the backdrop the colour of its sky.
class TickSetBackgroundColor : public InstantTick {
    void Run() override;
};

/// Puts the ceiling on the top border, and the side borders on the edges of the screen.
class TickSetTopBorderToUnderTopBar : public InstantTick {
    void Run() override;
};

class TickMoveLevelUpDown : public BackgroundTick {
public:
    /// The scroll waits this long for a camera that is away.
    float LevelMoveTime = 0.35f;

    Routine Tick() override;
};

/// A ripple around the landed shot. It moves only the pictures, so the next aim is true while it runs.
class TickWaveEffectOnBalls : public BackgroundTick {
public:
    int DistanceToEffectInGrid = 3;
    float MaxEffectStrength = 0.2f;
    /// By the ring's share of the whole distance.
    Curve EffectStrengthCurve = Curve::Linear(0, 1, 1, 0.2f);
    /// Out, and as long again back.
    float WaveEffectDuration = 0.11f;
    /// Below 0, all rings start together.
    float WaitTimeBetweenWaves = 0.03f;
    Ease ExpandingMoveEase = Ease::OutCubic, ReturningMoveEase = Ease::InOutSine;
    std::vector<BallColor> BallsToNotEffectOnWave{BallColor::centerball, BallColor::Cage, BallColor::Chameleon};

    Routine Tick() override;

private:
    void Push(BallBase& ball, Vec2 direction, int ring) const;
};

}  // namespace glimmer::gameplay
