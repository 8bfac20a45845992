#pragma once

#include "gameplay/turn/tick_base.h"

// The steps that work out what a landed shot does to the field.
namespace glimmer::gameplay {

class BallBase;

/// The thrown ball of this turn, if it is in the grid.
BallBase* LandedBall();

class TickSetBallOnGrid : public InstantTick {
    void Run() override;
};

/// Moves a shot that landed outside the borders to a free cell inside, or else explodes it.
class TickCheckShouldBallBeDropped : public InstantTick {
public:
    int MaxDistanceToSearchForPlacingBallOnGrid = 2;

private:
    void Run() override;
};

class TickExplodeBoostersThatShouldExplodeUponContact : public InstantTick {
    void Run() override;
};

/// Tells the shot's neighbours that they were touched.
class TickTriggerNearbyBalls : public InstantTick {
    void Run() override;
};

/// Pops the shot's colour group, one ball after another.
class TickFindAndTriggerSameColorBalls : public BackgroundTick {
public:
    static constexpr int SmallestMatch = 3;
    float waitAmountBetweenBallTriggers = 0.032f;

    Routine Tick() override;
};

/// Holds the turn until the interaction lock is free.
class TickWaitForInteractions : public TickBase {
public:
    Routine Tick() override;

private:
    bool isLoggedInteractionLockCheckStuck = false;
};

class TickDestroyAndRemoveSelectedIndexes : public InstantTick {
    void Run() override;
};

/// Drops what hangs from no anchor, one ball a frame.
class TickDropNonConnectedBalls : public TickBase {
public:
    float waitTimeAfterDrop = 0.1f;

    Routine Tick() override;
};

class TickTriggerGameTickOnBalls : public InstantTick {
public:
    std::string DebugInfo() const override;

private:
    void Run() override;
};

/// The ghosts walk before any other ball has its tick.
class TickTriggerGameTickOnGhostsFirstAndBalls : public TickBase {
public:
    Routine Tick() override;
};

}  // namespace glimmer::gameplay
