#pragma once

#include <vector>

#include "gameplay/balls/ball_base.h"

namespace glimmer::shooting {

/// Makes the launcher's waiting balls small, and lets new ones swell into sight. It goes on the launcher's object.
class QueueLook final : public Component {
public:
    /// The size of a ball behind the main one.
    static constexpr float WaitingScale = 0.74f;

    void LateUpdate() override;

private:
    struct Shown {
        Ref<gameplay::BallBase> ball;
        float scale = 0;
    };

    std::vector<Shown> shown;
};

}  // namespace glimmer::shooting
