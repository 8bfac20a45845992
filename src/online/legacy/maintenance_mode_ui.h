#pragma once

#include <vector>

#include "foundation/routines/slow_behaviour.h"

namespace glimmer::online {

/// Swaps two groups of objects, once, when the game server has gone into maintenance: for a screen that shows the
/// online features. No screen of the game has them yet.
class MaintenanceModeUI final : public SlowBehaviour {
public:
    std::vector<Ref<SceneObject>> enableForMaintenance, disableForMaintenance;

    void UpdateElements();

    void OnEnable() override;

protected:
    void SlowLateUpdate() override { UpdateElements(); }

private:
    bool switched = false;
};

}  // namespace glimmer::online
