#pragma once

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Where flying coins and lives land. The newest holder counts, so a popup with its own takes over while it exists.
class PlayerStatics final : public Component {
public:
    Ref<SceneObject> starTarget, lifeTarget;

    /// Empty if there is none.
    static Ref<PlayerStatics> Instance();

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace glimmer::ui
