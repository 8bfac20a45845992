#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::gameplay {

/// On a wall. Tells of shots that bounce off it, but only in the level that teaches bouncing.
class BorderCollisionCheck : public Component {
public:
    Event<> OnBallCollidedWithBorder;

    void OnCreate() override;
};

}  // namespace glimmer::gameplay
