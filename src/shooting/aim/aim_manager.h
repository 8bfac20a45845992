#pragma once

#include "gameplay/level/game_status.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::shooting {

/// Turns the pointer into the three events of aiming, while the level is being played. Positions are in the world.
class AimManager final : public Component {
public:
    static inline Ref<AimManager> Instance;

    /// Also when play resumes under a finger that is down already.
    Event<Vec2> OnAimPressed;
    Event<Vec2> OnAimHold;
    Event<> OnAimRelease;

    void OnCreate() override;
    void Update() override;
    void OnGameStateChange(gameplay::GameStatus state) { canAim = state == gameplay::GameStatus::Playing; }

private:
    bool canAim = false, mouseButtonDownAlready = false;
};

}  // namespace glimmer::shooting
