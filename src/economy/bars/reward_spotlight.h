#pragma once

#include "platform/runtime/component.h"

namespace glimmer::economy {

/// For a screen with no room for the wallet bars: fades in the bars on its object only while rewards fly to them.
class RewardSpotlight final : public Component {
public:
    void Update() override;

private:
    float secondsToStay = 0;
};

}  // namespace glimmer::economy
