#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// A component whose work needs doing once a period of game time, not every frame.
class SlowBehaviour : public Component {
public:
    float updatePeriod = 1;
    /// Fire on multiples of the period, so that all countdowns on a screen tick together.
    bool syncWithOthers = true;

    /// Aligns the period. An override that doesn't call this gets its first slow update in its first frame.
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

protected:
    virtual void SlowUpdate() {}
    /// Late in each frame that had a slow update.
    virtual void SlowLateUpdate() {}

private:
    double remaining = 0;
    bool shouldLateUpdateRun = false;
};

}  // namespace glimmer::inline foundation
