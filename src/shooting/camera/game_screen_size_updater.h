#pragma once

#include "platform/runtime/component.h"

namespace glimmer::shooting {

/// Steps the level's camera back on a very tall screen, then has it remember its size.
class GameScreenSizeUpdater final : public Component {
public:
    /// Enlarged on such a screen. Optional: a backdrop that follows the camera needs no help.
    Ref<SceneObject> Backgrounds;

    void OnStart() override;
};

}  // namespace glimmer::shooting
