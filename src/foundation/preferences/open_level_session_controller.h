#pragma once

#include <functional>

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// Keeps the level to play from falling below the highest completed one.
class OpenLevelSessionController : public Component {
public:
    /// Reads the open level's type and reward multiplier again, after the level has changed.
    std::function<void()> reloadLevelType;

    void OnCreate() override;
};

}  // namespace glimmer::inline foundation
