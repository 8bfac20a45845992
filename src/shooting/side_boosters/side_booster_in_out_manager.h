#pragma once

#include <map>

#include "gameplay/balls/ball_color.h"
#include "platform/runtime/component.h"

namespace glimmer::shooting {

/// Flies a spark from each collected ball to its meter.
class SideBoosterInOutManager final : public Component {
public:
    static inline Ref<SideBoosterInOutManager> Instance;

    /// By the plain colour that fills each.
    std::map<gameplay::BallColor, Ref<SceneObject>> buttons;
    float particleFlyTime = 0.8f;

    void OnCreate() override { ClaimSlot(Instance, Duplicate::DestroysItsObject); }
    void PlayInOut(Vec2 from, gameplay::BallColor color, std::function<void()> landed);
};

}  // namespace glimmer::shooting
