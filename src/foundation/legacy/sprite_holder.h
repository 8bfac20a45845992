#pragma once

#include "foundation/routines/behaviour_extensions.h"
#include "platform/graphics/art.h"

namespace glimmer::inline foundation {

/// Keeps the pictures of the common rewards across scenes.
class SpriteHolder : public Component {
public:
    static inline Ref<SpriteHolder> Instance;

    Art star, unlimitedLife, colorBall, fireBall, fiveBalls, aim, extraSwitch;

    void OnCreate() override { BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance); }
};

}  // namespace glimmer::inline foundation
