#pragma once

#include <functional>

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// What the foundation's services need of the game above them. Any may be left unset.
struct FoundationLinks {
    std::function<void()> reloadLevelType;
    std::function<bool()> isBattlePassOpen;
    std::function<bool()> isUnlimitedLifeActive;
    std::function<void()> requestRewardMapData;
};

/// Places language, connection, clocks, stars, notifications and the frame-rate keeper, ahead of all that reads them.
void AddFoundationServices(SceneObject& root, const FoundationLinks& links = {});

}  // namespace glimmer::inline foundation
