#pragma once

#include "platform/runtime/component.h"

namespace glimmer::store {

/// The map's gate of the rewarded button that plays an ad a few times a day. It keeps the button closed.
class MapRewardedVideoButtonManager final : public Component {
public:
    bool ObjectCanOpen() const { return false; }
};

}  // namespace glimmer::store
