#pragma once

#include <vector>

#include "gameplay/balls/ball_color.h"
#include "gameplay/grid/cell.h"
#include "gameplay/level/game_status.h"
#include "gameplay/turn/tick_base.h"

namespace glimmer::inline platform {
class RigidBody;
}

// The steps that belong to one mode.
namespace glimmer::gameplay {

/// Makes the top row the goal.
class FTAVerticalInitializer : public InstantTick {
public:
    /// These can be asked to explode and still stay, so they count only when they are gone.
    std::vector<BallColor> ColorsToAddOnDestroyIncrement{BallColor::wood, BallColor::wood2, BallColor::cloud};

private:
    void Run() override;
};

/// Moves the point that the field turns about to its centre.
class FTARoundedInitializer : public InstantTick {
protected:
    void Run() override;
};

/// The field turns steadily.
class FTACageInitializer : public FTARoundedInitializer {
public:
    float RotationSpeed = 16;

private:
    void Run() override;
};

/// The field swings, once play has begun.
class FTAChameleonInitializer : public FTARoundedInitializer {
public:
    float OscilationDuration = 3;
    float OscilationAngle = 70;

private:
    void Run() override;
    void OnGameStateChangeHandler(GameStatus status);
};

/// A shot spins the field, the more the further from straight on it lands.
class TickRoundedTurn : public InstantTick {
public:
    /// For each degree.
    float TorqueForce = 500;
    float AngularDrag = 3;
    float FieldInertia = 150;

    void InitTick() override;

private:
    void Run() override;

    Ref<RigidBody> BallParentRigidbody;
};

/// Between turns, a ball that swings off the screen explodes. Runs for the rest of the level.
class TickCheckRoundedLevelsBallBorders : public BackgroundTick {
public:
    void InitTick() override;
    Routine Tick() override;

private:
    bool isMainGameLoopEnded = false;
};

}  // namespace glimmer::gameplay
