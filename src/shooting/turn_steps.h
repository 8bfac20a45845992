#pragma once

#include "gameplay/turn/tick_base.h"

// The steps of a turn that drive the launcher, its camera and its boosters, which shooting adds to every mode's loop.
namespace glimmer::shooting {

class TickSetBoostActivatedToFalse : public gameplay::InstantTick {
    void Run() override;
};

class TickReturnGameCamToDefaultPos : public gameplay::TickBase {
public:
    float WaitTimeBeforeMovingToOrg = 0.35f;

    Routine Tick() override;
};

class TickMoveCatapultBallsForward : public gameplay::InstantTick {
protected:
    void Run() override;
};

/// Advances the launcher only while the level goes on.
class TickTriggerCatapultMovement : public TickMoveCatapultBallsForward {
    void Run() override;
};

/// Gives the level's loop these steps, in their places.
void AddTurnSteps(SceneObject& root);

}  // namespace glimmer::shooting
