#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// Gives the button on its object the claim sound.
class ClaimButtonAudio : public Component {
public:
    void OnCreate() override;
};

}  // namespace glimmer::inline foundation
