#pragma once

#include "platform/runtime/component.h"

namespace glimmer::qa {

/// Clears the log console when C is pressed, but only inside the editing host; on a device, and so in this game, it
/// does nothing. A scene may still carry it.
class PressCClearConsole final : public Component {
public:
    void Update() override;
};

}  // namespace glimmer::qa
