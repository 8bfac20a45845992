#pragma once

#include "platform/runtime/component.h"

namespace glimmer::shooting {

/// The moves left, in the middle of the launcher's ring. It jumps when they change and turns red when they are few.
class MovesCounter final : public Component {
public:
    void OnCreate() override;
    void LateUpdate() override;

private:
    int shown = -1;
    /// Above the normal size.
    float swell = 0;
};

}  // namespace glimmer::shooting
