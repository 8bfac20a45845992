#pragma once

#include "platform/runtime/component.h"

namespace glimmer::claim {

class InOutManager;
class InOutMoveManager;

/// Builds the icons, labels and targets that the manager moves. It stands on a canvas.
void DressOlderFlights(InOutManager& manager);
void DressSpriteFlights(InOutMoveManager& manager);

/// "RewardAnimation": a clip on its root, and its text in its second child.
Template CoinGainTemplate();
/// "inoutstar", "inoutstar2", "HeartIcon1" or "HeartIconUnlimited", for the world or a canvas.
Template FlyingIconTemplate(const std::string& name);

}  // namespace glimmer::claim
