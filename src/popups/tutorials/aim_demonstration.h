#pragma once

#include "platform/widgets/widget.h"

namespace glimmer::popups {

/// A hand that sweeps the aim to and fro until the player takes over.
class AimDemonstration final : public Component {
public:
    /// The hand's speed, in world units a second.
    float changeAmount = 3;

    Widget Layout();
    /// Also lets play begin.
    void Start();

private:
    Routine Sweep();

    Ref<SceneObject> hand;
};

}  // namespace glimmer::popups
